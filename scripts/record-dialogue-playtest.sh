#!/usr/bin/env bash
# Records the dialogue play-through again: Pip on the garden fence tapped, his greeting typed in his bubble
# in step with his voice, a tap that completes the typing, a second tap that ends the line, his second line
# and Mia's answer played out in the box at the bottom; kept as data/PlayTests/Dialogue.xml (replayed by
# `ctest -R app_dialogue_playtest`).
# Usage: scripts/record-dialogue-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
# 18 s of game time: the second line and Mia's answer need some 10 s after the skips.
start_recording 1080 "${1:-}"
# Pip at world (-5.5, 1.2); the taps that skip fall on the empty sky at world (2.5, 2).
tap 90 292; sleep 1.2
tap 704 230; sleep 0.8
tap 704 230; sleep 10
keep_recording Dialogue
