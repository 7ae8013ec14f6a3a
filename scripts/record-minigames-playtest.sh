#!/usr/bin/env bash
# Records the garden's mini games again: the easel tapped, Pip's outline traced round in one stroke (the
# "win" leads back to the garden), the hopscotch sign tapped, the runner steered right with the arrow key
# and jumped with space over the hurdle for the berry above it, on to the nest ("win" again, and back);
# kept as data/PlayTests/MiniGames.xml (replayed by `ctest -R app_minigames_playtest`).
# Usage: scripts/record-minigames-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"

# trace X1 Y1 X2 Y2 ... XN YN: presses at the first pixel, moves through the others in ten steps each
# and into the last one in a single move, releasing at once. Completing the outline raises "win" on every
# further move of the stroke, so the stroke ends on the move that completes it; a replay then sees the same
# moves, whatever the frame timing (the release waits a few frames after that move).
trace() {
  local x=$1 y=$2 nx ny i
  shift 2
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1
  sleep 0.2
  while [ $# -gt 2 ]; do
    nx=$1 ny=$2
    shift 2
    for i in 1 2 3 4 5 6 7 8 9 10; do
      xdotool mousemove --window "$window" $((x + (nx - x) * i / 10)) $((y + (ny - y) * i / 10))
      sleep 0.04
    done
    x=$nx y=$ny
  done
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.06
  xdotool mouseup 1
}

start_recording 1800 "${1:-}"
# The easel at world (1.6, 2.0); in its close-up Pip's dots: tail, back, head, beak, chest, belly.
tap 635 230; sleep 2.5
trace 312 353 435 261 573 223 689 284 596 430 443 484 312 353
sleep 5   # "Geschafft!", then back in the garden
# The hopscotch sign at (4.4, 0.2); the runner starts at the left and runs right while the key is held.
tap 850 369; sleep 2.5
xdotool windowfocus --sync "$window" || true
xdotool keydown Right
sleep 1.2
xdotool key space
sleep 0.8
xdotool key space
sleep 2.5
xdotool keyup Right
sleep 5.5
keep_recording MiniGames
