# Two runs of the orbel binary on one save folder, as a player would: each starts at the library and opens
# the sample book (its cover, then the reading button on the panel the cover shows, at frame 100: "Lesen"
# while nothing is saved, "Weiterlesen" once there is). The first plays FRAMES frames with the taps TAPS (a list of --tap options) and must end
# with a summary matching EXPECTED; the second only continues the saved game and must match it too. Neither
# may log a warning or an error. Needs ORBEL, DATA and SAVES (see the scripts that include this one).
#
# Pixels of the headless 1024x768 frame, origin bottom left: the sample book's cover on the library's shelf,
# its panel's reading button once the cover has zoomed, the ball at world (1, -1).
include(${CMAKE_CURRENT_LIST_DIR}/BookRunLog.cmake)

set(cover 112,424)
set(readOn 192,384)
set(ball 589,307)

# Two runs of the app on the save folder: the first with the arguments FIRST (a list), the second with
# SECOND; each must end with a summary matching EXPECTED and neither may log a warning or an error.
function(two_runs first second expected reached)
  file(REMOVE_RECURSE ${SAVES})
  set(log "")
  foreach(run first second)
    execute_process(COMMAND ${ORBEL} --data ${DATA} --save-dir ${SAVES} --headless ${${run}}
                    OUTPUT_VARIABLE out ERROR_VARIABLE runLog RESULT_VARIABLE code)
    if(NOT code EQUAL 0 OR NOT out MATCHES "${expected}")
      if(run STREQUAL "first")
        message(FATAL_ERROR "the first run did not ${reached}:\n${out}${runLog}")
      endif()
      message(FATAL_ERROR "the second run did not continue the saved game:\n${out}${runLog}")
    endif()
    string(APPEND log "${runLog}")
  endforeach()
  drop_known_book_warnings(log)
  if(log MATCHES "\\[(warning|error)\\]")
    message(FATAL_ERROR "the runs logged faults:\n${log}")
  endif()
endfunction()

function(continue_saved_game frames taps expected reached)
  two_runs("--frames;${frames};--tap;${cover}@5;--tap;${readOn}@100;${taps}"
           "--frames;300;--tap;${cover}@5;--tap;${readOn}@100" "${expected}" "${reached}")
endfunction()
