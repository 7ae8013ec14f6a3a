#!/usr/bin/env python3
"""Draws Pip's three beak pictures for lip sync (closed, half open, open) as
data/Resources/Sprites/Pip/Beak{Rest,Half,Open}.png with nothing but the standard library.
The beak is hinged at its left edge (at the head) and opens towards the tip; closed it is the plain
orange bar Pip always had. 200 pixels a unit: the closed beak is 0.2 x 0.1 units."""
from pathlib import Path

from png_writer import png

WIDTH = 40
BAR = 10  # each half of the beak, in pixels
ORANGE = (242, 115, 26)
THROAT = (110, 20, 20)

# name: widest gap at the tip, in pixels
BEAKS = {"BeakRest": 0, "BeakHalf": 12, "BeakOpen": 28}


def pixel(x, y, height, gap_max):
    mid = height / 2
    gap = gap_max * (x + 0.5) / WIDTH
    upper = mid - gap / 2
    lower = mid + gap / 2
    if upper - BAR <= y < upper or lower <= y < lower + BAR:
        return (*ORANGE, 255)
    if upper <= y < lower:
        return (*THROAT, 255)
    return (0, 0, 0, 0)


out = Path(__file__).resolve().parent.parent / "data" / "Resources" / "Sprites" / "Pip"
out.mkdir(parents=True, exist_ok=True)
for name, gap_max in BEAKS.items():
    height = 2 * BAR + gap_max
    rows = [[pixel(x, y + 0.5, height, gap_max) for x in range(WIDTH)] for y in range(height)]
    path = out / f"{name}.png"
    path.write_bytes(png(rows))
    print(f"wrote {path} ({WIDTH} x {height})")
