#!/usr/bin/env python3
"""Draws the phone chat's avatars, the pictures of who writes (the records' icons): Mia, a face with brown
hair, and Pip, a blue bird's head with an orange beak, as data/Resources/InventoryIcons/<Name>_Inventory.png,
64 x 64, with nothing but the standard library."""
from pathlib import Path

from png_writer import png

SIZE = 64
LINE = (60, 40, 30)


def disc(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r ** 2


def mia(x, y):
    if disc(x, y, 24, 28, 3) or disc(x, y, 40, 28, 3):
        return (40, 30, 30)
    if 26 <= x <= 38 and 42 <= y <= 44:
        return (190, 70, 70)
    if disc(x, y, 32, 34, 20):
        return (250, 214, 170)
    if disc(x, y, 32, 28, 26) and y < 34:
        return (120, 70, 35)
    return None


def pip(x, y):
    if disc(x, y, 38, 26, 4):
        return (20, 20, 30)
    if 48 <= x <= 62 and abs(y - 34) <= (62 - x) // 2:
        return (245, 160, 40)
    if disc(x, y, 30, 34, 24):
        return (70, 130, 220)
    return None


def pixel(draw, x, y):
    colour = draw(x, y)
    if colour is None:
        return (0, 0, 0, 0)
    edge = any(draw(x + dx, y + dy) is None for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
    return (*(LINE if edge else colour), 255)


folder = Path(__file__).resolve().parent.parent / "data" / "Resources" / "InventoryIcons"
for name, draw in (("Mia", mia), ("Pip", pip)):
    out = folder / f"{name}_Inventory.png"
    out.write_bytes(png([[pixel(draw, x, y) for x in range(SIZE)] for y in range(SIZE)]))
    print(f"wrote {out}")
