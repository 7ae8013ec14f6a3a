#!/usr/bin/env python3
"""Writes the game's default sounds as data/Resources/AudioEffects/Defaults/*.wav: short tones for a tap on
the floor, a snap and an unsnap, a switch turned on and off, a thing placed, a door opened and closed. Mono,
16 bit at 11025 Hz, with nothing but the standard library; each fades out, so none ends in a click."""
import math
import struct
import wave
from pathlib import Path

RATE = 11025

# name: (seconds, start pitch, end pitch, loudness, noise share)
SOUNDS = {
    "Tap": (0.08, 1400, 1100, 0.25, 0.0),
    "Snap": (0.12, 900, 1800, 0.35, 0.2),
    "UnSnap": (0.12, 1500, 700, 0.3, 0.2),
    "SwitchOn": (0.15, 600, 1200, 0.3, 0.0),
    "SwitchOff": (0.15, 1000, 500, 0.3, 0.0),
    "Place": (0.18, 220, 160, 0.45, 0.3),
    "DoorOpen": (0.45, 180, 420, 0.3, 0.15),
    "DoorClose": (0.3, 260, 90, 0.45, 0.35),
}


def samples(length, start, end, loud, noise):
    seed, phase = 12345, 0.0
    count = int(length * RATE)
    for i in range(count):
        t = i / count
        phase += 2 * math.pi * (start + (end - start) * t) / RATE
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        hiss = seed / 0x3FFFFFFF - 1.0
        fade = min(1.0, i / (0.005 * RATE)) * (1.0 - t) ** 2
        yield loud * fade * ((1 - noise) * math.sin(phase) + noise * hiss)


def main():
    folder = Path(__file__).resolve().parent.parent / "data" / "Resources" / "AudioEffects" / "Defaults"
    folder.mkdir(parents=True, exist_ok=True)
    for name, shape in SOUNDS.items():
        frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples(*shape))
        with wave.open(str(folder / f"{name}.wav"), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(frames)
        print(f"wrote {folder / name}.wav")


if __name__ == "__main__":
    main()
