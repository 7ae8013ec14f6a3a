# One book's recorded play-through (from the library through every chapter and back) replayed headless
# through the orbel binary in a new game: the game must raise the recorded events in order, end in the books'
# library room with the book's word in LastBook and its cover, alone of all, shown as read, and log no
# fault but the known ones (BookRunLog.cmake).
# Run with -DORBEL=<binary> -DDATA=<folder> -DSAVES=<folder> -DRECORDING=<file> -DWORD=<LastBook> -DCOVER=<record>.
include(${CMAKE_CURRENT_LIST_DIR}/BookRunLog.cmake)

file(REMOVE_RECURSE ${SAVES})
execute_process(COMMAND ${ORBEL} --data ${DATA} --save-dir ${SAVES} --headless --replay ${RECORDING}
                OUTPUT_VARIABLE out ERROR_VARIABLE log RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the replay did not pass:\n${out}${log}")
endif()
if(NOT out MATCHES "room=LibraryInside chapter=StartMenu .* last-book=${WORD} read=${COVER} ")
  message(FATAL_ERROR "the replay did not end in the library with the book read:\n${out}")
endif()
drop_known_book_warnings(log)
if(log MATCHES "\\[(warning|error)\\]|Sanitizer|runtime error")
  message(FATAL_ERROR "the replay logged faults:\n${log}")
endif()
