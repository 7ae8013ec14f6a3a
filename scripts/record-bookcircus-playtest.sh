#!/usr/bin/env bash
# Records the circus book read through again: from the library its cover "Tralloppa" and "Von vorn" on its
# panel, every chapter in turn with a tap that the chapter answers (scripts/book-playtest-taps.py) and the
# skip button "Weiter", past the last chapter back in the books' library room, where the book's cover, tapped,
# shows "read"; kept as data/PlayTests/BookCircus.xml (replayed by `ctest -R app_bookcircus_playtest`).
# Usage: scripts/record-bookcircus-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
record_book BookCircus TRUV 432 512 347 "${1:-}"
