# Two runs of the orbel binary on one save folder, as a player would: each starts at the library and opens
# the sample book (its cover, then "Weiterlesen" on the panel the cover shows, at frame 100). The first plays FRAMES frames with the taps TAPS (a list of --tap options) and must end
# with a summary matching EXPECTED; the second only continues the saved game and must match it too. Neither
# may log a warning or an error. Needs ORBEL, DATA and SAVES (see the scripts that include this one).
#
# Pixels of the headless 1024x768 frame, origin bottom left: the sample book's cover on the library's shelf,
# its panel's "Weiterlesen" once the cover has zoomed, the ball at world (1, -1).
set(cover 112,424)
set(readOn 362,404)
set(ball 589,307)

function(continue_saved_game frames taps expected reached)
  file(REMOVE_RECURSE ${SAVES})
  execute_process(COMMAND ${ORBEL} --data ${DATA} --save-dir ${SAVES} --headless --frames ${frames}
                          --tap ${cover}@5 --tap ${readOn}@100 ${taps}
                  OUTPUT_VARIABLE first ERROR_VARIABLE firstLog RESULT_VARIABLE firstCode)
  if(NOT firstCode EQUAL 0 OR NOT first MATCHES "${expected}")
    message(FATAL_ERROR "the first run did not ${reached}:\n${first}${firstLog}")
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
endfunction()
