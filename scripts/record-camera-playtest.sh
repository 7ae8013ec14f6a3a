#!/usr/bin/env bash
# Records the camera play-through again: the stone tapped aside, the red ball tapped three times into the
# kitchen, the cup on the kitchen floor carried to the right edge of the screen and held there while the
# view scrolls to the kitchen's right end, then the picture tapped where the scrolled view shows it;
# kept as data/PlayTests/Camera.xml (replayed by `ctest -R app_camera_playtest`).
# Usage: scripts/record-camera-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
start_recording 1500 "${1:-}"
# The stone at world (-3.2, -2.6), the ball at (1, -1).
tap 266 584; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 5
# The cup at (0, -3.2), carried to pixel x 1000 (the right fifth of the screen) and held 2.5 s: the view
# reaches its right end, x 5.33, so the picture at (4.5, 1.5) shows at pixel (448, 269).
drag 512 630 1000 630 2.5
sleep 1.5
tap 448 269
keep_recording Camera
