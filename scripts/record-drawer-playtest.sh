#!/usr/bin/env bash
# Records the drawer play-through again: the red ball tapped three times into the kitchen, the drawer's
# front tapped (the drawer opens), a second tap on the open drawer (it closes), then the kitchen door tapped
# back into the garden; kept as data/PlayTests/Drawer.xml (replayed by
# `ctest -R app_drawer_playtest`).
# Usage: scripts/record-drawer-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
start_recording 1800 "${1:-}"
# The ball at world (1, -1); the kitchen is there some 2.5 s after the last tap.
tap 589 461; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 8.5
# The drawer's front at (4.4, -0.6); the camera glides to it, so the open drawer is then at the
# middle of the window and the door at (0, -0.3) at the left.
tap 850 428; sleep 4.5
tap 497 428; sleep 3.5
tap 174 407
keep_recording Drawer
