#!/usr/bin/env bash
# Records the garden book read through again: from the library its cover "Rankelgrund" and "Von vorn" on its
# panel, every chapter in turn with a tap that the chapter answers (scripts/book-playtest-taps.py) and the
# skip button "Weiter", past the last chapter back in the books' library room, where the book's cover, tapped,
# shows "read"; kept as data/PlayTests/BookGarden.xml (replayed by `ctest -R app_bookgarden_playtest`).
# Usage: scripts/record-bookgarden-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
record_book BookGarden FENLO 272 709 153 "${1:-}"
