#!/usr/bin/env bash
# Records the reading play-through again: from the library the parents' gate answered (its question read
# from the app's log), speech bubbles switched off in the parents' menu, the menu closed, the sample book
# begun "Von vorn" and Pip on the garden fence tapped: his greeting and his second line play their voices without a
# bubble, and Mia answers. Kept as data/PlayTests/Reading.xml (replayed by `ctest -R app_reading_playtest`,
# which looks for the log line of Pip's voice-only greeting). The library's canvas is centred: anchored
# (x, y) is window pixel (512 + x, 384 - y).
# Usage: scripts/record-reading-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
RECORD_ARGS="--scene StartMenu --verbose"  # the log tells the gate's question
start_recording 2400 "${1:-}"
pass_parents_gate
tap 292 244; sleep 1.5          # speech bubbles off (character voices stay on)
tap 782 164; sleep 1.5          # the menu closed
tap 112 344; sleep 2.5          # the sample book's cover: its panel
tap 832 384; sleep 6            # "Von vorn": a new game in the garden
tap 90 292; sleep 14            # Pip at world (-5.5, 1.2): his lines are heard, not shown
keep_recording Reading
