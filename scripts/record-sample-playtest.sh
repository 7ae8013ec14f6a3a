#!/usr/bin/env bash
# Records the sample play-through again: plays the app in a window on a virtual display, taps the stone
# aside, taps the red ball three times, waits for the story to end in the second room, and keeps the recording as
# data/PlayTests/Sample.xml (replayed by `ctest -R app_sample_playtest`).
# Needs Xvfb and xdotool (Debian: apt-get install xvfb xdotool) and a built orbel.
# Usage: scripts/record-sample-playtest.sh [path/to/orbel]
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

# 20 s of game time: the story needs about 8 after the last tap.
ASAN_OPTIONS=detect_leaks=0 "$orbel" --data data --save-dir "$saves" --record --frames 1200 > "$saves/run.txt" 2>&1 &
app=$!
window=$(xdotool search --sync --name '^Orbel$' | head -1)
# The room camera shows 10 units of height on the 1024x768 window, centred on the origin: the ball lies
# at world (1, -1), window pixel (589, 461); the stone at (-3.2, -2.6), pixel (266, 584).
tap() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep 0.15
  xdotool mouseup 1
}
sleep 3
tap 266 584; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461
wait "$app"
cat "$saves/run.txt" | grep -E "^orbel:" || true
recording=$(ls "$saves"/Tests/Recorded/*/Recorded.xml | head -1)
mkdir -p data/PlayTests
cp "$recording" data/PlayTests/Sample.xml
echo "kept $recording as data/PlayTests/Sample.xml"
