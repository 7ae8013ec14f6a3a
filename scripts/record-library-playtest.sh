#!/usr/bin/env bash
# Records the library play-through again: from the library the parents' gate answered (its question read
# from the app's log), speech bubbles switched off in the parents' menu, the menu closed, the sample book
# chosen (its cover zooms and shows its panel) and begun "Von vorn", its ball tapped three times into the
# kitchen, back to the library through the pause panel's "Bibliothek", and the book chosen again and read
# on ("Weiterlesen") in the kitchen, whose lamp answers; kept as data/PlayTests/Library.xml (replayed by
# `ctest -R app_library_playtest`). The library's canvas is centred: anchored (x, y) is window pixel
# (512 + x, 384 - y).
# Usage: scripts/record-library-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
RECORD_ARGS="--scene StartMenu --verbose"  # the log tells the gate's question
start_recording 3120 "${1:-}"
pass_parents_gate
tap 292 244; sleep 1.5          # speech bubbles off (character voices stay on)
tap 782 164; sleep 1.5          # the menu closed
tap 112 344; sleep 2.5          # the sample book's cover: its panel
tap 832 384; sleep 6            # "Von vorn": a new game in the garden
tap 589 461; sleep 1.5          # the ball, three times: the kitchen follows
tap 589 461; sleep 1.5
tap 589 461; sleep 5
tap 948 44; sleep 1.5           # the pause panel
tap 512 485; sleep 5            # "Bibliothek": back to the library
tap 112 344; sleep 2.5          # the cover again
tap 192 384; sleep 6            # "Weiterlesen": the kitchen, where the book was left
tap 143 154; sleep 2            # its lamp answers
keep_recording Library
