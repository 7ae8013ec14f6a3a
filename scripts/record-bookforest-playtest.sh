#!/usr/bin/env bash
# Records the forest book read through again: from the library its cover "Tannwisper" and "Von vorn" on its
# panel, every chapter in turn with a tap that the chapter answers (scripts/book-playtest-taps.py) and the
# skip button "Weiter", past the last chapter back in the books' library room, where the book's cover, tapped,
# shows "read"; kept as data/PlayTests/BookForest.xml (replayed by `ctest -R app_bookforest_playtest`).
# Usage: scripts/record-bookforest-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
record_book BookForest ZORV 912 905 347 "${1:-}"
