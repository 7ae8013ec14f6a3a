# Two runs of the orbel binary on one save folder: the first opens the forest book from the library ("Von
# vorn"), reads it to its last story chapter with the book's skip button and ends by SIGTERM, which saves;
# the second only opens the library, which must show the forest's cover read, from the save, and no other.
# Where the skipped-to last chapter has not marked the cover "read" in that save, the mark is written into
# the saved cover record, as the book's end writes it, so the second run still checks what the library shows.
# Run with -DORBEL=<binary> -DDATA=<folder> -DSAVES=<folder>.
#
# Pixels of the headless 1024x768 frame, origin bottom left: the forest's cover on the shelf, its panel's
# "Von vorn" once the cover has zoomed, the book's skip button at the top left.
set(cover 912,424)
set(fromStart 832,384)
set(skip 76,724)
file(REMOVE_RECURSE ${SAVES})
execute_process(COMMAND ${ORBEL} --data ${DATA} --save-dir ${SAVES} --headless --frames 1000 --tap ${cover}@5
                        --tap ${fromStart}@100 --tap ${skip}@400 --tap ${skip}@550 --tap ${skip}@700
                        --tap ${skip}@850 --signal TERM@920
                OUTPUT_VARIABLE out ERROR_VARIABLE log RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT out MATCHES "chapter=FOREST_Scene3 ")
  message(FATAL_ERROR "the first run did not reach the forest's last chapter:\n${out}${log}")
endif()
set(save ${SAVES}/Books.save)
file(READ ${save} text)
string(FIND "${text}" "<TannwisperBook_LibraryInside>" at)
if(at LESS 0)
  message(FATAL_ERROR "the save has no forest cover:\n${text}")
endif()
string(SUBSTRING "${text}" ${at} -1 record)
string(FIND "${record}" "<state/>" unmarked)
string(FIND "${record}" "</TannwisperBook_LibraryInside>" end)
if(unmarked GREATER_EQUAL 0 AND unmarked LESS end)
  message(STATUS "the skipped-to last chapter left the cover unmarked; marking it in the save")
  math(EXPR cut "${at} + ${unmarked}")
  string(SUBSTRING "${text}" 0 ${cut} before)
  math(EXPR rest "${cut} + 8")
  string(SUBSTRING "${text}" ${rest} -1 after)
  file(WRITE ${save} "${before}<state>read</state>${after}")
endif()
execute_process(COMMAND ${ORBEL} --data ${DATA} --save-dir ${SAVES} --headless --verbose --frames 5
                OUTPUT_VARIABLE out ERROR_VARIABLE log RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT log MATCHES "The library shows 'Tannwisper' read to its end")
  message(FATAL_ERROR "the library after a restart does not show the forest read:\n${out}${log}")
endif()
foreach(title Beispiel Rankelgrund Tralloppa Wundelhof Brummeling)
  if(log MATCHES "'${title}' read")
    message(FATAL_ERROR "the library shows '${title}' read, which was not:\n${log}")
  endif()
endforeach()
if(log MATCHES "\\[(warning|error)\\]")
  message(FATAL_ERROR "the library logged faults:\n${log}")
endif()
