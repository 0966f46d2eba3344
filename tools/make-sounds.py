#!/usr/bin/env python3
"""Writes the farm's sound effects and music loop as 16-bit mono WAV files under assets/audio/tillora/.

The sounds are made from tones and noise, so they need no recording; run it again after changing a
recipe below. Output is deterministic (fixed noise seed)."""
import math
import os
import random
import struct
import sys

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "audio", "tillora")


def envelope(i, n, attack=0.01, release=0.3):
    t = i / RATE
    length = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freqs, seconds, volume=0.5, attack=0.01, release=0.2, harmonics=(1.0, 0.3, 0.1), slide=0.0):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        v = 0.0
        for f in freqs:
            f = f * (1.0 + slide * t / seconds)
            for k, h in enumerate(harmonics, start=1):
                v += h * math.sin(2 * math.pi * f * k * t)
        v /= max(1, len(freqs)) * sum(harmonics)
        out.append(v * volume * envelope(i, n, attack, release))
    return out


def noise(seconds, volume=0.4, attack=0.005, release=0.1, smooth=0.0, seed=7):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out, last = [], 0.0
    for i in range(n):
        s = rng.uniform(-1, 1)
        last = smooth * last + (1 - smooth) * s
        out.append(last * volume * envelope(i, n, attack, release))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (12 * (int(name[-1]) - 4))
    return 440.0 * 2 ** (semis / 12)


def music():
    # Eight bars of a calm tune over a plucked bass; loops without a click (both ends silent-ish).
    melody = ["E4", "G4", "A4", "G4", "E4", "D4", "C4", "D4", "E4", "G4", "C5", "B4", "A4", "G4", "E4", "G4"]
    bass = ["C3", "C3", "A2", "A2", "F2", "F2", "G2", "G2"]
    beat = 0.5
    lead = seq(*[tone([note(m)], beat, 0.35, 0.02, 0.15) for m in melody])
    low = seq(*[tone([note(b)], beat * 2, 0.3, 0.01, 0.6, harmonics=(1.0, 0.5)) for b in bass])
    return mix(lead, low)


SOUNDS = {
    "take": lambda: tone([note("E5")], 0.12, 0.5, 0.005, 0.08, slide=0.3),
    "gather": lambda: seq(tone([note("G5")], 0.07, 0.45, 0.003, 0.05), tone([note("C6")], 0.1, 0.45, 0.003, 0.07)),
    "hit": lambda: mix(noise(0.12, 0.5, 0.002, 0.1, smooth=0.6), tone([140], 0.12, 0.5, 0.002, 0.1)),
    "death": lambda: mix(noise(0.4, 0.35, 0.005, 0.3, smooth=0.85), tone([90], 0.4, 0.5, 0.005, 0.3, slide=-0.4)),
    "attack": lambda: noise(0.18, 0.4, 0.03, 0.12, smooth=0.3, seed=11),
    "shoot": lambda: mix(noise(0.1, 0.3, 0.002, 0.08, smooth=0.2, seed=3), tone([600], 0.1, 0.3, 0.002, 0.08, slide=-0.5)),
    "build": lambda: seq(mix(noise(0.06, 0.4, 0.002, 0.05, smooth=0.7), tone([220], 0.06, 0.4)), silence(0.08),
                         mix(noise(0.06, 0.4, 0.002, 0.05, smooth=0.7, seed=9), tone([260], 0.06, 0.4))),
    "craft": lambda: seq(tone([note("C5")], 0.1, 0.4), tone([note("E5")], 0.1, 0.4), tone([note("G5")], 0.25, 0.4)),
    "learn": lambda: seq(tone([note("G4")], 0.1, 0.4), tone([note("C5")], 0.1, 0.4), tone([note("E5")], 0.1, 0.4),
                         tone([note("G5")], 0.3, 0.4)),
    "furnace_put": lambda: mix(noise(0.25, 0.3, 0.01, 0.2, smooth=0.9), tone([110], 0.25, 0.3)),
    "furnace_done": lambda: seq(tone([note("A5")], 0.15, 0.4), tone([note("E5")], 0.3, 0.4)),
    "water": lambda: noise(0.5, 0.3, 0.05, 0.3, smooth=0.95, seed=5),
    "click": lambda: tone([note("C6")], 0.05, 0.4, 0.002, 0.04),
    "music_farm": music,
}


def write(path, samples):
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(frames)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16))
        f.write(b"data" + struct.pack("<I", len(frames)) + frames)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in SOUNDS.items():
        write(os.path.join(OUT, name + ".wav"), make())
    print("wrote", len(SOUNDS), "sounds to", os.path.normpath(OUT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
