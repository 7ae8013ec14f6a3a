#!/usr/bin/env bash
# Records the school book read through again: from the library its cover "Wundelhof" and "Von vorn" on its
# panel, every chapter in turn with a tap that the chapter answers (scripts/book-playtest-taps.py) and the
# skip button "Weiter", past the last chapter back in the books' library room, where the book's cover, tapped,
# shows "read"; kept as data/PlayTests/BookSchool.xml (replayed by `ctest -R app_bookschool_playtest`).
# Usage: scripts/record-bookschool-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
record_book BookSchool MOSK 592 315 347 "${1:-}"
