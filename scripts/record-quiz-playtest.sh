#!/usr/bin/env bash
# Records the phone and quiz play-through again: into the kitchen as the rooms play-through does it (the
# stone, three ball taps), where Pip's message arrives on the closed phone and its badge on the table shows
# 1; the phone tapped open (the badge goes), Pip's message answered "Ja, gern!", the phone closed, and Pip's
# quiz played to its end (a wrong answer with its explanation, a right one straight to the next question,
# and, since the stone was moved, the stone question answered right with the closing explanation); kept
# as data/PlayTests/Quiz.xml
# (replayed by `ctest -R app_quiz_playtest`).
# Usage: scripts/record-quiz-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
start_recording 2500 "${1:-}"
# The stone at world (-3.2, -2.6), the ball at (1, -1); in the kitchen the phone at (3, -0.6).
tap 266 584; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 7
tap 742 430; sleep 3.5   # the phone opens on Pip's message and the answers; the badge goes
tap 772 498; sleep 5     # "Ja, gern!"; Pip's reply and its pause end the chat
tap 844 568; sleep 3.5   # "Schließen": the quiz fades in
tap 512 434; sleep 2     # "Vier", wrong: the explanation
tap 512 100; sleep 1.5   # tapped away: the second question
tap 512 434; sleep 1.5   # "Rot", right: the third question
tap 512 344; sleep 2     # "Ein Schlüssel", right: the closing explanation
tap 512 100; sleep 2     # tapped away: the quiz ends, and with it the adventure
keep_recording Quiz
