#!/usr/bin/env bash
# Records the hint play-through again: the child does nothing in the garden until the hint hand shows the
# stone (the idle event after 12 s), then taps the stone; kept as data/PlayTests/Hint.xml (replayed by
# `ctest -R app_hint_playtest`).
# Usage: scripts/record-hint-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
# 20 s of game time: the hand presses on the stone from about 12 s for 1.5 s; the tap follows it.
start_recording 1200 "${1:-}"
sleep 14.5
# The stone at world (-3.2, -2.6).
tap 266 584
keep_recording Hint
