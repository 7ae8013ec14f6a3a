#!/usr/bin/env bash
# Records the rooms play-through again: the stone tapped aside, the red ball tapped three times into the
# kitchen, the picture on the kitchen wall tapped, its close-up opening; kept as data/PlayTests/Rooms.xml
# (replayed by `ctest -R app_rooms_playtest`).
# Usage: scripts/record-rooms-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
# 20 s of game time: the kitchen is there some 2.5 s after the last ball tap; the picture is tapped well
# after that, so the tap never falls into the room change; the close-up follows 2 s later.
start_recording 1200 "${1:-}"
# The stone at world (-3.2, -2.6), the ball at (1, -1), the picture in the kitchen at (4.5, 1.5).
tap 266 584; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 7
tap 858 269
keep_recording Rooms
