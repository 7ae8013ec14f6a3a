#!/usr/bin/env python3
"""Draws the hint hand's placeholder picture (a pointing hand of circles and a finger) as
data/Resources/Sprites/Hand.png, 64 x 64, with nothing but the standard library."""
from pathlib import Path

from png_writer import png

SIZE = 64
SKIN = (250, 214, 170)
LINE = (120, 70, 40)


def inside(x, y):
    palm = (x - 32) ** 2 + (y - 42) ** 2 <= 15 ** 2
    finger = 27 <= x <= 37 and 4 <= y <= 40
    tip = (x - 32) ** 2 + (y - 6) ** 2 <= 5 ** 2
    thumb = (x - 15) ** 2 + (y - 36) ** 2 <= 6 ** 2
    return palm or finger or tip or thumb


def pixel(x, y):
    if not inside(x, y):
        return (0, 0, 0, 0)
    edge = any(not inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (2, 0), (-2, 0), (0, 2), (0, -2)))
    return (*(LINE if edge else SKIN), 255)


out = Path(__file__).resolve().parent.parent / "data" / "Resources" / "Sprites" / "Hand.png"
out.write_bytes(png([[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]))
print(f"wrote {out}")
