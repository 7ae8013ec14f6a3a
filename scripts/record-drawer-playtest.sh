#!/usr/bin/env bash
# Records the drawer play-through again: the red ball tapped three times into the kitchen, the drawer's
# front tapped (the drawer opens), the note in the open drawer tapped (Mia grabs it into the bag), the
# empty drawer tapped (it closes), then the kitchen door tapped back into the garden; kept as
# data/PlayTests/Drawer.xml (replayed by `ctest -R app_drawer_playtest`).
# Usage: scripts/record-drawer-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
start_recording 2100 "${1:-}"
# The ball at world (1, -1); the kitchen is there some 2.5 s after the last tap.
tap 589 461; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 8.5
# The drawer's front at (4.4, -0.6); a tap leaves the view where it is.
tap 850 428; sleep 4.5
# The note at (4.2, -0.6), tapped on its right half, inside the open drawer.
tap 845 429; sleep 4
# The empty drawer.
tap 850 429; sleep 3.5
# The door at (0, -0.3), between the safe's lower edge (-0.3) and Mia's head (-0.6).
tap 512 418
keep_recording Drawer
