#!/usr/bin/env bash
# Records the jump-and-run played with its on-screen buttons, as on a touch screen: the hopscotch sign
# tapped, the right arrow held to run over the first berry, let go short of the hurdle, the jump button
# tapped and the right arrow held again at once, so the runner flies over the hurdle through the berry
# above it and on to the nest ("win", back in the garden); kept as data/PlayTests/JumpButtons.xml
# (replayed by `ctest -R app_jumpbuttons_playtest`).
# Usage: scripts/record-jumpbuttons-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"

# hold X Y SECONDS: presses at a window pixel and keeps the press for SECONDS.
hold() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep "$3"
  xdotool mouseup 1
}

start_recording 1200 "${1:-}"
# The hopscotch sign at world (4.4, 0.2); the runner starts at (-5, -2.7), the hurdle stands at x 0.2..0.8.
# The buttons sit in the strip under the lawn: left arrow, right arrow (x 280..384) and, right, the jump.
tap 850 369; sleep 3
hold 332 728 1.4   # the threshold, then 3 units a second: to x -1
sleep 0.1
tap 812 728
hold 332 728 3     # in the air the run goes on; the nest closes the room while the arrow is held
sleep 4.5          # "Geschafft!", then back in the garden
keep_recording JumpButtons
