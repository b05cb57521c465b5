#!/usr/bin/env python3
"""Writes camera.wav, the viewer's shutter sound: two short filtered noise bursts (the shutter opening
and closing), 22050 Hz, 16-bit mono PCM. Deterministic, so the committed file can be rebuilt exactly:

    python3 make_camera_wav.py camera.wav
"""
import math
import random
import struct
import sys
import wave

RATE = 22050


def burst(length_s, decay_s, gain, rng):
    """Noise through a one-pole low-pass filter under an exponential decay."""
    samples = []
    smoothed = 0.0
    for i in range(int(length_s * RATE)):
        t = i / RATE
        smoothed += 0.45 * (rng.uniform(-1.0, 1.0) - smoothed)
        attack = min(1.0, t / 0.0015)
        samples.append(gain * attack * math.exp(-t / decay_s) * smoothed)
    return samples


def main(path):
    rng = random.Random(1963)
    sound = burst(0.045, 0.010, 0.9, rng)
    sound += [0.0] * int(0.055 * RATE)
    sound += burst(0.060, 0.014, 0.7, rng)
    sound += [0.0] * int(0.020 * RATE)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in sound)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "camera.wav")
