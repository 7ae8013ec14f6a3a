#!/usr/bin/env bash
# Records the inventory play-through: the stone tapped aside, the key under it tapped into the bag (its
# badge counts it), the bag opened and the key dragged out of it onto the gate, which opens; the pause
# panel's volume slider and voice-over switch; the three ball taps into the kitchen and the phone tapped
# (its badge goes). Kept as data/PlayTests/Inventory.xml (replayed by `ctest -R app_inventory_playtest`).
# Usage: scripts/record-inventory-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
# 30 s of game time.
start_recording 1800 "${1:-}"
# The stone and the key under it at world (-3.2, -2.6); the bag button in the bottom right corner, its first
# entry at the bag's left end; the gate's lock at (-4.65, -0.9).
tap 266 584; sleep 1.5
tap 266 584; sleep 1.5
tap 948 724; sleep 1
drag 314 720 155 453 0.6; sleep 3
# The pause button top right; in its panel the volume slider's handle (right end: full), the voice-over
# switch and the resume button.
tap 948 44; sleep 1
drag 706 344 590 344; sleep 0.6
tap 612 414; sleep 0.6
tap 512 552; sleep 1
# The ball at (1, -1) three times, then in the kitchen the phone at (3, -0.6).
tap 589 461; sleep 1.5
tap 589 461; sleep 1.5
tap 589 461; sleep 7
tap 742 430
keep_recording Inventory
