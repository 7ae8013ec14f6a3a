#!/usr/bin/env bash
# Records the sample play-through again: the stone tapped aside, the red ball tapped three times, the story
# ending in the second room; kept as data/PlayTests/Sample.xml (replayed by `ctest -R app_sample_playtest`).
# Usage: scripts/record-sample-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
# 20 s of game time: the story needs about 8 after the last tap.
start_recording 1200 "${1:-}"
# The stone at world (-3.2, -2.6), the ball at (1, -1).
tap 266 584; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461
keep_recording Sample
