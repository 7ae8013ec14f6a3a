#!/usr/bin/env python3
"""Draws the inventory icons' placeholder pictures (the garden key: a gold ring and a bitted shaft) as
data/Resources/InventoryIcons/Key_Inventory.png, 64 x 64, with nothing but the standard library."""
import struct
import zlib
from pathlib import Path

SIZE = 64
GOLD = (242, 204, 51)
LINE = (140, 100, 20)


def inside(x, y):
    ring = 8 ** 2 <= (x - 16) ** 2 + (y - 32) ** 2 <= 13 ** 2
    shaft = 28 <= x <= 58 and 29 <= y <= 35
    bits = (44 <= x <= 48 or 52 <= x <= 56) and 35 <= y <= 44
    return ring or shaft or bits


def pixel(x, y):
    if not inside(x, y):
        return (0, 0, 0, 0)
    edge = any(not inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
    return (*(LINE if edge else GOLD), 255)


def png(rows):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


out = Path(__file__).resolve().parent.parent / "data" / "Resources" / "InventoryIcons" / "Key_Inventory.png"
out.parent.mkdir(parents=True, exist_ok=True)
out.write_bytes(png([[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]))
print("wrote", out)
