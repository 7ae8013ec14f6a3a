#!/usr/bin/env bash
# Records the rooms play-through again: plays the app in a window on a virtual display, taps the stone
# aside, taps the red ball three times into the kitchen, taps the picture on the kitchen wall, waits for its
# close-up, and keeps the recording as data/PlayTests/Rooms.xml (replayed by `ctest -R app_rooms_playtest`).
# Needs Xvfb and xdotool (Debian: apt-get install xvfb xdotool) and a built orbel.
# Usage: scripts/record-rooms-playtest.sh [path/to/orbel]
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

# 20 s of game time: the kitchen is there some 2.5 s after the last ball tap; the picture is tapped well
# after that, so the tap never falls into the room change; the close-up follows 2 s later.
ASAN_OPTIONS=detect_leaks=0 "$orbel" --data data --save-dir "$saves" --record --frames 1200 > "$saves/run.txt" 2>&1 &
app=$!
window=$(xdotool search --sync --name '^Orbel$' | head -1)
# The room camera shows 10 units of height on the 1024x768 window, centred on the origin: the ball lies
# at world (1, -1), window pixel (589, 461); the stone at (-3.2, -2.6), pixel (266, 584); the picture in
# the kitchen at (4.5, 1.5), pixel (858, 269).
tap() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep 0.15
  xdotool mouseup 1
}
sleep 3
tap 266 584; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 7
tap 858 269
wait "$app"
cat "$saves/run.txt" | grep -E "^orbel:" || true
recording=$(ls "$saves"/Tests/Recorded/*/Recorded.xml | head -1)
mkdir -p data/PlayTests
cp "$recording" data/PlayTests/Rooms.xml
echo "kept $recording as data/PlayTests/Rooms.xml"
