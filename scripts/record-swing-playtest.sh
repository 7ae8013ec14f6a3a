#!/usr/bin/env bash
# Records the swing play-through again: the garden with the swing on its rope, the device shaken for three
# seconds from the second second on, the apple falling from its tree; kept as data/PlayTests/Swing.xml
# (replayed by `ctest -R app_swing_playtest`). No pointer is needed, so the app runs headless.
# Usage: scripts/record-swing-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
orbel=${1:-}
for candidate in build/release/app/orbel build/test/app/orbel; do
  [ -z "$orbel" ] && [ -x "$candidate" ] && orbel=$candidate
done
[ -x "$orbel" ] || { echo "no orbel built; give its path" >&2; exit 2; }
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
# 8 s of game time; the shake is in frames 120 to 300.
ASAN_OPTIONS=detect_leaks=0 "$orbel" --data data --save-dir "$saves" --headless --record --frames 480 --shake 120 \
  > "$saves/run.txt" 2>&1 &
app=$!
keep_recording Swing
