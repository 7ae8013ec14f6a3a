#!/usr/bin/env python3
"""Draws the pictures of the jump-and-run's on-screen buttons, 64 x 64, white on clear (the buttons tint
them): arrows left, right and up (the jump), as
data/Resources/Sprites/JumpRun/{Left,Right,Jump}.png."""
from pathlib import Path

from png_writer import png

SIZE = 64
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


def right_arrow(x, y):
    shaft = 10 <= x <= 36 and 26 <= y <= 38
    head = 34 <= x <= 56 and abs(y - 32) <= (56 - x) * 0.9
    return shaft or head


def jump(x, y):
    return right_arrow(SIZE - 1 - y, x)


def draw(inside):
    return [[WHITE if inside(x, y) else CLEAR for x in range(SIZE)] for y in range(SIZE)]


out = Path(__file__).resolve().parent.parent / "data" / "Resources" / "Sprites" / "JumpRun"
out.mkdir(parents=True, exist_ok=True)
for name, inside in (("Right", right_arrow), ("Left", lambda x, y: right_arrow(SIZE - 1 - x, y)), ("Jump", jump)):
    (out / f"{name}.png").write_bytes(png(draw(inside)))
    print("wrote", out / f"{name}.png")
