#!/usr/bin/env bash
# Records short taps off the centre of every kitchen thing, as a child taps them, with the view resting: into
# the kitchen (the red ball three times), the drawer's front on its right part (the drawer opens), the note
# in it on its right half (Mia takes it), the radio's right end, the lamp's lower right, "Tasche" twice (the
# bag opens and closes), the door left of its middle (back into the garden). Each tap must get its thing's
# answer and never move the view; kept as data/PlayTests/Taps.xml (replayed by `ctest -R app_taps_playtest`).
# Headless: each tap is pressed for one frame. Pixels of the 1024x768 frame, origin bottom left; world (x, y)
# is pixel (512 + 76.8 x, 384 + 76.8 y).
# Usage: scripts/record-taps-playtest.sh [path/to/orbel]
set -euo pipefail
cd "$(dirname "$0")/.."
orbel=${1:-}
for candidate in build/release/app/orbel build/test/app/orbel; do
  [ -z "$orbel" ] && [ -x "$candidate" ] && orbel=$candidate
done
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$orbel" --data data --save-dir "$saves" --headless --record --frames 2200 \
  --tap 589,307@250 --tap 589,307@260 --tap 589,307@270 \
  --tap 888,326@560 --tap 846,344@1000 --tap 635,584@1150 --tap 166,591@1400 \
  --tap 985,35@1650 --tap 985,35@1750 --tap 474,349@1900
cp "$(ls "$saves"/Tests/Recorded/*/Recorded.xml | head -1)" data/PlayTests/Taps.xml
echo "kept data/PlayTests/Taps.xml"
