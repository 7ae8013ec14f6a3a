#!/usr/bin/env python3
"""Writes the kitchen radio's ambient tune as data/Resources/AudioEffects/RadioTune.wav: a short, soft
melody over a bass note, 2.4 s, mono, 16 bit at 11025 Hz, with nothing but the standard library. Each note
fades in and out, so the clip can follow itself without a click."""
import math
import struct
import wave
from pathlib import Path

RATE = 11025
BEAT = 0.3  # seconds per note
MELODY = [523.25, 659.25, 783.99, 659.25, 587.33, 698.46, 880.00, 698.46]  # C E G E D F A F
BASS = [130.81, 130.81, 130.81, 130.81, 146.83, 146.83, 146.83, 146.83]


def envelope(t, length):
    attack, release = 0.02, 0.08
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def samples():
    per_note = int(BEAT * RATE)
    for lead, bass in zip(MELODY, BASS):
        for i in range(per_note):
            t = i / RATE
            v = 0.25 * math.sin(2 * math.pi * lead * t) + 0.1 * math.sin(2 * math.pi * 2 * lead * t)
            v += 0.2 * math.sin(2 * math.pi * bass * t)
            yield v * envelope(t, BEAT)


def main():
    out = Path(__file__).resolve().parent.parent / "data" / "Resources" / "AudioEffects" / "RadioTune.wav"
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples())
    with wave.open(str(out), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print(f"wrote {out} ({len(frames) // 2 / RATE:.2f} s)")


if __name__ == "__main__":
    main()
