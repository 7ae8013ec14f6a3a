#!/usr/bin/env bash
# Records the garden play-through: a new game in a window on a virtual display, the watering can dragged
# onto the flower bed, the stone tapped aside and the key under it dragged into the gate's lock; kept as
# data/PlayTests/Garden.xml (replayed by `ctest -R app_garden_playtest`).
# Needs Xvfb and xdotool (Debian: apt-get install xvfb xdotool) and a built orbel.
# Usage: scripts/record-garden-playtest.sh [path/to/orbel]
set -euo pipefail
cd "$(dirname "$0")/.."
orbel=${1:-}
for candidate in build/release/app/orbel build/test/app/orbel; do
  [ -z "$orbel" ] && [ -x "$candidate" ] && orbel=$candidate
done
[ -x "$orbel" ] || { echo "no orbel built; give its path" >&2; exit 2; }

saves=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$saves"' EXIT
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display

# 15 s of game time.
ASAN_OPTIONS=detect_leaks=0 "$orbel" --data data --save-dir "$saves" --record --frames 900 > "$saves/run.txt" 2>&1 &
app=$!
window=$(xdotool search --sync --name '^Orbel$' | head -1)
# The room camera shows 10 units of height on the 1024x768 window, centred on the origin (76.8 pixels a
# unit): the can lies at world (3.3, -1.2), pixel (765, 476); the flower bed at (4.6, -3.4), pixel (865, 645);
# the stone and the key under it at (-3.2, -2.6), pixel (266, 584); the gate's lock at (-4.65, -0.9),
# pixel (155, 453).
tap() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep 0.15
  xdotool mouseup 1
}
# Presses at the first point, moves to the second in ten steps, rests there, releases.
drag() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep 0.2
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$window" $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10))
    sleep 0.05
  done
  sleep 0.4
  xdotool mouseup 1
}
sleep 3
drag 765 476 865 640; sleep 1.5
tap 266 584; sleep 1.5
drag 266 584 150 453; sleep 1.5
wait "$app"
cat "$saves/run.txt" | grep -E "^orbel:" || true
recording=$(ls "$saves"/Tests/Recorded/*/Recorded.xml | head -1)
mkdir -p data/PlayTests
cp "$recording" data/PlayTests/Garden.xml
echo "kept $recording as data/PlayTests/Garden.xml"
