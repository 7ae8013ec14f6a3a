# Two runs of the orbel binary on one save folder, as a player would. The first opens the sample book from
# the library, plays into the kitchen, opens the drawer and takes the note into the bag, switches the radio on
# and opens the phone, which reads Pip's message (its badge goes to 0), then leaves by HOW:
# "library" (the pause panel's "Bibliothek", then the run goes on in the library), "TERM" or "INT" (the
# signal), "focus" (the app loses its focus and is then killed outright, so only the focus save keeps
# anything). Nothing saves between the drawer and leaving but the way out. The second run continues the game
# and must find the note in the bag, the drawer open, the radio playing and the phone's badge read. Run with
# -DORBEL=<binary> -DDATA=<folder> -DSAVES=<folder> -DHOW=<way>.
include(${CMAKE_CURRENT_LIST_DIR}/ContinueSavedGameRuns.cmake)
# The drawer's front at world (4.4, -0.6), the note in it at (4.2, -0.6), tapped on its right half; the radio
# at (1.2, 2.4) and the phone at (3, -0.6), both tapped right of their middle; the pause button at the top
# right, the pause panel's "Bibliothek" in its middle.
set(front 850,338)
set(note 845,338)
set(radio 635,584)
set(phone 760,330)
set(taps --tap ${ball}@250 --tap ${ball}@260 --tap ${ball}@270 --tap ${front}@550 --tap ${note}@800
         --tap ${radio}@850 --tap ${phone}@900)
set(frames 1100)
if(HOW STREQUAL "library")
  list(APPEND taps --tap 948,723@1000 --tap 512,282@1060)
  set(frames 1500)
elseif(HOW STREQUAL "focus")
  list(APPEND taps --blur 1000 --signal KILL@1010)
else()
  list(APPEND taps --signal ${HOW}@1000)
endif()
file(REMOVE_RECURSE ${SAVES})
execute_process(COMMAND ${ORBEL} --data ${DATA} --save-dir ${SAVES} --headless --frames ${frames}
                        --tap ${cover}@5 --tap ${readOn}@100 ${taps}
                OUTPUT_VARIABLE first ERROR_VARIABLE firstLog RESULT_VARIABLE firstCode)
execute_process(COMMAND ${ORBEL} --data ${DATA} --save-dir ${SAVES} --headless --frames 300
                        --tap ${cover}@5 --tap ${readOn}@100
                OUTPUT_VARIABLE second ERROR_VARIABLE secondLog RESULT_VARIABLE secondCode)
set(kept "room=DemoRoom2 .* bag=([^ ]*,)?Note(,[^ ]*)? open=([^ ]*,)?Drawer(,[^ ]*)? states=([^ ]*,)?Radio:playing(,[^ ]*)? badges=([^ ]*,)?MobileUI:0(,|$|\n)")
if(NOT secondCode EQUAL 0 OR NOT second MATCHES "${kept}")
  message(FATAL_ERROR "leaving by ${HOW} lost the note, the drawer, the radio or the read message:\n${first}${firstLog}\n${second}${secondLog}")
endif()
if(firstLog MATCHES "\\[(warning|error)\\]" OR secondLog MATCHES "\\[(warning|error)\\]")
  message(FATAL_ERROR "the runs logged faults:\n${firstLog}${secondLog}")
endif()
