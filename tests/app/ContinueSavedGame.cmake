# Two runs of the orbel binary on one save folder, as a player would: each starts at the library and opens
# the sample book (its cover, then "Weiterlesen" on the panel the cover shows); the first taps the ball
# three times and reaches the second room and chapter (the game saves itself); the second must continue there with the saved variables. Run with -DORBEL=<binary> -DDATA=<folder> -DSAVES=<folder>.
file(REMOVE_RECURSE ${SAVES})
# The ball sits at screen pixel (589, 307) of the headless 1024x768 frame.
set(ball 589,307)
# The sample book's cover on the library's shelf, and its panel's "Weiterlesen" once the cover has zoomed.
set(cover 112,424)
set(readOn 362,404)
execute_process(COMMAND ${ORBEL} --data ${DATA} --save-dir ${SAVES} --headless --frames 500
                        --tap ${cover}@5 --tap ${readOn}@100 --tap ${ball}@250 --tap ${ball}@260 --tap ${ball}@270
                OUTPUT_VARIABLE first ERROR_VARIABLE firstLog RESULT_VARIABLE firstCode)
set(expected "room=DemoRoom2 chapter=DEMO_Chapter2 vars=DemoClicks:3,DemoCelebrated:true")
if(NOT firstCode EQUAL 0 OR NOT first MATCHES "${expected}")
  message(FATAL_ERROR "the first run did not reach the second room:\n${first}${firstLog}")
endif()
execute_process(COMMAND ${ORBEL} --data ${DATA} --save-dir ${SAVES} --headless --frames 300
                        --tap ${cover}@5 --tap ${readOn}@100
                OUTPUT_VARIABLE second ERROR_VARIABLE secondLog RESULT_VARIABLE secondCode)
if(NOT secondCode EQUAL 0 OR NOT second MATCHES "${expected}")
  message(FATAL_ERROR "the second run did not continue the saved game:\n${second}${secondLog}")
endif()
if(firstLog MATCHES "\\[(warning|error)\\]" OR secondLog MATCHES "\\[(warning|error)\\]")
  message(FATAL_ERROR "the runs logged faults:\n${firstLog}${secondLog}")
endif()
