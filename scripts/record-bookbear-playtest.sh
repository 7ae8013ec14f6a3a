#!/usr/bin/env bash
# Records the bear book read through again: from the library its cover "Brummeling" and "Von vorn" on its
# panel, every chapter in turn with a tap that the chapter answers (scripts/book-playtest-taps.py) and the
# skip button "Weiter", past the last chapter back in the books' library room, where the book's cover, tapped,
# shows "read"; kept as data/PlayTests/BookBear.xml (replayed by `ctest -R app_bookbear_playtest`).
# Usage: scripts/record-bookbear-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
record_book BookBear KALMO 752 709 347 "${1:-}"
