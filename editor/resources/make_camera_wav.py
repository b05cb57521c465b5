#!/usr/bin/env python3
"""Writes camera.wav, the editor's shutter sound: two short clicks (the shutter opening and closing),
each a decaying burst of noise over a low thump. Deterministic, so the committed file can be rebuilt
byte for byte: python3 make_camera_wav.py [output]."""

import math
import random
import struct
import sys
import wave

RATE = 22050
LENGTH = 0.26  # seconds


def click(t, start, decay, thump_hz, rng):
    dt = t - start
    if dt < 0:
        return 0.0
    envelope = math.exp(-dt / decay)
    noise = rng.uniform(-1.0, 1.0)
    thump = math.sin(2 * math.pi * thump_hz * dt) * math.exp(-dt / (decay * 2.5))
    return envelope * (0.75 * noise + 0.5 * thump)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "camera.wav"
    rng = random.Random(20261220)
    frames = bytearray()
    count = int(RATE * LENGTH)
    for i in range(count):
        t = i / RATE
        v = click(t, 0.0, 0.006, 180.0, rng) + 0.8 * click(t, 0.11, 0.009, 140.0, rng)
        fade = min(1.0, (count - i) / (RATE * 0.01))  # no click at the very end
        sample = max(-1.0, min(1.0, v * 0.7 * fade))
        frames += struct.pack("<h", int(round(sample * 32767)))
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


if __name__ == "__main__":
    main()
