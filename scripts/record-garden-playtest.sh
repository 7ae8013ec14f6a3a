#!/usr/bin/env bash
# Records the garden play-through: the watering can dragged onto the flower bed, the stone tapped aside and
# the key under it dragged into the gate's lock; kept as data/PlayTests/Garden.xml (replayed by
# `ctest -R app_garden_playtest`).
# Usage: scripts/record-garden-playtest.sh [path/to/orbel]
source "$(dirname "$0")/playtest-recording.sh"
# 15 s of game time.
start_recording 900 "${1:-}"
# The can at world (3.3, -1.2), the flower bed at (4.6, -3.4), the stone and the key under it at
# (-3.2, -2.6), the gate's lock at (-4.65, -0.9).
drag 765 476 865 640; sleep 1.5
tap 266 584; sleep 1.5
drag 266 584 150 453; sleep 1.5
keep_recording Garden
