#!/usr/bin/env bash
# Records the walking play-through again: the stone tapped aside, the key dragged into the gate's lock,
# Mia walked around the pond and the bench, through the open gate into the kitchen and back through its
# door into the garden, across the garden; kept as data/PlayTests/Walk.xml (`ctest -R app_walk_playtest`).
# Usage: scripts/record-walk-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
start_recording 2200 "${1:-}"
# The garden camera follows Mia: a pixel is 512 + 76.8 (x - camera x), 384 - 76.8 y, and the camera rests
# on Mia's x (at most 7.33 from the middle) once she stands. Mia starts at (0, -2.8).
tap 266 584; sleep 1.5                 # the stone at (-3.2, -2.6)
drag 266 584 150 454; sleep 2          # the key into the lock at (-4.65, -0.9)
tap 589 737; sleep 3                   # below the pond, at (1, -4.6): around the pond
tap 51 707; sleep 3.5                  # to (-5, -4.2), the camera at 1
tap 243 722; sleep 2.5                 # to (-8.5, -4.4) below the bench, the camera at -5
tap 422 530; sleep 3                   # to (-8.5, -1.9) above it: around the bench, the camera at -7.33
tap 668 407; sleep 7                   # the open gate at (-5.3, -0.3): walk there, into the kitchen
tap 512 407; sleep 7                   # the kitchen door at (0, -0.3), Mia on its walk-to point: back, at the gate
tap 696 691                            # the garden floor at (-2, -4), the camera at -4.4
keep_recording Walk
