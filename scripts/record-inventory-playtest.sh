#!/usr/bin/env bash
# Records the inventory play-through: the stone tapped aside, the key under it tapped into the bag (its
# badge counts it), the bag opened and the key dragged out of it onto the gate (Mia walks there and it
# opens); Mia walked back; the pause panel's volume slider and voice-over switch. Kept as data/PlayTests/Inventory.xml (replayed by `ctest -R app_inventory_playtest`).
# Usage: scripts/record-inventory-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
# 30 s of game time.
start_recording 1800 "${1:-}"
# The stone and the key under it at world (-3.2, -2.6); the bag button in the bottom right corner, its first
# entry at the bag's left end; the gate's lock at (-4.65, -0.9).
tap 266 584; sleep 1.5
tap 266 584; sleep 1.5
tap 948 724; sleep 1
drag 314 720 155 453 0.6; sleep 4
# Mia walked to the gate and the camera followed her: a tap on the floor walks her back.
tap 919 599; sleep 5
# The pause button top right; in its panel the volume slider's handle (right end: full), the voice-over
# switch and the resume button.
tap 948 44; sleep 1
drag 706 344 590 344; sleep 0.6
tap 612 414; sleep 0.6
tap 512 552; sleep 1
keep_recording Inventory
