#!/usr/bin/env bash
# Records the wardrobe play-through again: into the kitchen as the rooms play-through goes (the stone tapped
# aside, the red ball tapped three times), then the radio switched on, the wardrobe opened, Mia's top
# changed once and the panel closed; kept as data/PlayTests/Wardrobe.xml
# (replayed by `ctest -R app_wardrobe_playtest`).
# Usage: scripts/record-wardrobe-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
start_recording 1700 "${1:-}"
# The stone at world (-3.2, -2.6), the ball at (1, -1); the kitchen is there some 2.5 s after the last tap.
tap 266 584; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 7
# The radio at (1.2, 2.4), then the wardrobe at (-3, 1); a tap leaves the view where it is. The panel's first
# button and its close button sit at the left edge of the window.
tap 604 200; sleep 3
tap 281 307; sleep 3
tap 100 319; sleep 1.5
tap 100 539
keep_recording Wardrobe
