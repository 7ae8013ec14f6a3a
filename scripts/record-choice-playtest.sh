#!/usr/bin/env bash
# Records the choice play-through again: Pip on the garden fence tapped, his greeting and Mia's answer
# played out; Pip tapped again asks whether they play together, and Mia's two answers stand as buttons in
# the box at the bottom; "Ja, gern!" tapped, Mia says it and Pip answers. Kept as data/PlayTests/Choice.xml
# (replayed by `ctest -R app_choice_playtest`, which looks for the log lines of the chosen answer and of
# Pip's reply to it).
# Usage: scripts/record-choice-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
start_recording 2700 "${1:-}"
tap 90 292; sleep 22     # Pip at world (-5.5, 1.2): his greeting and Mia's answer
tap 90 292; sleep 6      # again: his question, then the answers
tap 361 692; sleep 10    # the left answer, "Ja, gern!"; Mia says it, Pip replies
keep_recording Choice
