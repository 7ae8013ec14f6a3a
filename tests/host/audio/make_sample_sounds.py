#!/usr/bin/env python3
"""Writes the placeholder sounds of data/Resources/AudioEffects (small 16-bit mono WAV files at 8000 Hz).

Run from the repository root: python3 tests/host/audio/make_sample_sounds.py
The OGG sample is made from Chime.wav with oggenc when it is installed (not needed by the build).
"""
import math
import os
import shutil
import struct
import subprocess
import wave

RATE = 8000
OUT = os.path.join("data", "Resources", "AudioEffects")


def write(name, samples):
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))
    return path


def tone(freq, seconds, volume=0.5, fade=0.01):
    n = int(RATE * seconds)
    f = max(1, int(RATE * fade))
    out = []
    for i in range(n):
        env = min(1.0, i / f, (n - 1 - i) / f)
        out.append(volume * env * math.sin(2 * math.pi * freq * i / RATE))
    return out


def chime(seconds=0.4):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-5 * t) * min(1.0, i / 50)
        s = sum(a * math.sin(2 * math.pi * f * t) for f, a in ((880, 0.5), (1320, 0.25), (1760, 0.15)))
        out.append(0.6 * env * s)
    return out


def pop(seconds=0.08):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        freq = 600 - 4000 * t
        out.append(0.7 * math.exp(-40 * t) * math.sin(2 * math.pi * freq * t))
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    write("Beep", tone(1000, 0.25))      # exactly 0.25 s
    write("BeepLow", tone(440, 0.5))     # exactly 0.5 s
    chime_path = write("Chime", chime())
    write("Pop", pop())
    if shutil.which("oggenc"):
        subprocess.run(["oggenc", "-Q", "-q", "0", "-o", os.path.join(OUT, "ChimeOgg.ogg"), chime_path],
                       check=True)


if __name__ == "__main__":
    main()
