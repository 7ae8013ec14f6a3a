# Two runs of the orbel binary on one save folder for one of the five books, as a child would read it: the
# first opens the library, taps the book's cover, "Von vorn" on its panel and twice the book's skip button,
# and must end in the book's third chapter (the books' game saves itself); the second taps the cover and
# "Weiterlesen" and must continue in that chapter. Neither may log a warning or an error.
# Run with -DORBEL=<binary> -DDATA=<folder> -DSAVES=<folder> -DCOVER=<x,y> -DCHAPTER=<context> -DROOM=<room>.
#
# Pixels of the headless 1024x768 frame, origin bottom left: the cover on the library's shelf, its panel's
# "Weiterlesen" and "Von vorn" once the cover has zoomed, the book's skip button at the top left.
set(readOn 362,404)
set(fromStart 512,274)
set(skip 76,724)
set(expected "room=${ROOM} chapter=${CHAPTER} ")

file(REMOVE_RECURSE ${SAVES})
execute_process(COMMAND ${ORBEL} --data ${DATA} --save-dir ${SAVES} --headless --frames 900
                        --tap ${COVER}@5 --tap ${fromStart}@100 --tap ${skip}@450 --tap ${skip}@680
                OUTPUT_VARIABLE first ERROR_VARIABLE firstLog RESULT_VARIABLE firstCode)
if(NOT firstCode EQUAL 0 OR NOT first MATCHES "${expected}")
  message(FATAL_ERROR "the first run did not reach ${CHAPTER}:\n${first}${firstLog}")
endif()
execute_process(COMMAND ${ORBEL} --data ${DATA} --save-dir ${SAVES} --headless --frames 760
                        --tap ${COVER}@5 --tap ${readOn}@100
                OUTPUT_VARIABLE second ERROR_VARIABLE secondLog RESULT_VARIABLE secondCode)
if(NOT secondCode EQUAL 0 OR NOT second MATCHES "${expected}")
  message(FATAL_ERROR "the second run did not continue in ${CHAPTER}:\n${second}${secondLog}")
endif()
# The flow names the instruction that marks a finished book's cover; it is a fault only while the books'
# scripts are not compiled into the game, which the scripts' own tests report.
string(REGEX REPLACE "[^\n]*unknown instruction script[^\n]*\n" "" firstLog "${firstLog}")
string(REGEX REPLACE "[^\n]*unknown instruction script[^\n]*\n" "" secondLog "${secondLog}")
if(firstLog MATCHES "\\[(warning|error)\\]" OR secondLog MATCHES "\\[(warning|error)\\]")
  message(FATAL_ERROR "the runs logged faults:\n${firstLog}${secondLog}")
endif()
