#!/usr/bin/env bash
# Records the gestures play-through again: the toy windmill spun in the garden, then into the kitchen as the
# rooms play-through goes (the stone, three ball taps), where the safe's dial is turned to its code 3-1-4,
# the curtain swiped open and the lamp switched on and off; kept as data/PlayTests/Gestures.xml (replayed
# by `ctest -R app_gestures_playtest`).
# Usage: scripts/record-gestures-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"

# circle CX CY R TURN: presses on the right of a circle of R pixels around the window pixel CX,CY, turns
# by TURN degrees (clockwise when positive) in steps of about 15 degrees, rests, releases.
circle() {
  local cx=$1 cy=$2 r=$3 turn=$4
  local steps=$(( (${turn#-} + 14) / 15 )) i
  point() { awk -v cx="$cx" -v cy="$cy" -v r="$r" -v a="$1" \
    'BEGIN { a = a * 3.14159265 / 180; printf "%d %d", cx + r * cos(a), cy - r * sin(a) }'; }
  xdotool mousemove --window "$window" $(point 0) mousedown 1
  sleep 0.2
  for ((i = 1; i <= steps; i++)); do
    xdotool mousemove --window "$window" $(point "$(( -turn * i / steps ))")
    sleep 0.05
  done
  sleep 0.4
  xdotool mouseup 1
}

# stroke X1 Y1 X2 Y2 STEPS: drag in STEPS moves a twentieth of a second apart. The replay spreads each move
# over its frames, so a turn must be quick enough to claim its press there too (3 degrees in one frame).
stroke() {
  local i
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep 0.2
  for ((i = 1; i <= $5; i++)); do
    xdotool mousemove --window "$window" $(($1 + ($3 - $1) * i / $5)) $(($2 + ($4 - $2) * i / $5))
    sleep 0.05
  done
  sleep 0.4
  xdotool mouseup 1
}

# 40 s of game time.
start_recording 2400 "${1:-}"
# The windmill at world (-1.6, 0.9): one and a quarter turns clockwise.
circle 389 315 40 450; sleep 1.5
# As the rooms play-through: the stone at (-3.2, -2.6), the ball at (1, -1) three times, the kitchen.
tap 266 584; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 7
# A press on a thing leaves the kitchen's view where it is. The safe's dial at (0.3, 0.6) turns
# counter-clockwise when stroked down on its left, clockwise when stroked up; ten positions counted
# counter-clockwise: down 105 degrees to 3, up 72 degrees to 1, down 108 degrees to 4.
stroke 512 308 512 368 4; sleep 1
stroke 512 355 512 321 3; sleep 1
stroke 512 306 512 370 4; sleep 1.5
# The curtain at the window at (0, 3.3) swiped up.
drag 512 152 512 30; sleep 1.5
# The lamp at (-4.8, 3): on, then off.
tap 143 154; sleep 2.5
tap 143 154; sleep 2.5
keep_recording Gestures
