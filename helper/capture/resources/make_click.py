#!/usr/bin/env python3
"""Makes the sound a capture plays, "capture_click.wav" beside this script: a
short double click of a shutter, two bursts of noise that die away within a
few milliseconds over a soft low knock. Run it again after changing the
sound; the output is committed. The same seed gives the same file.
"""

import math
import os
import random
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 44100
LENGTH = 0.14  # seconds
SEED = 17


def burst(t, start, decay, rng):
    """Noise starting at start seconds, falling by e every decay seconds."""
    if t < start:
        return 0.0
    return rng.uniform(-1.0, 1.0) * math.exp(-(t - start) / decay)


def knock(t, start, frequency, decay):
    if t < start:
        return 0.0
    return math.sin(2 * math.pi * frequency * (t - start)) * math.exp(-(t - start) / decay)


def samples():
    rng = random.Random(SEED)
    previous = 0.0
    for index in range(int(RATE * LENGTH)):
        t = index / RATE
        noise = burst(t, 0.0, 0.004, rng) + 0.7 * burst(t, 0.055, 0.006, rng)
        # A gentle low pass takes the hiss off the noise.
        previous = 0.55 * previous + 0.45 * noise
        value = 0.75 * previous + 0.3 * knock(t, 0.0, 180.0, 0.012) + 0.2 * knock(t, 0.055, 140.0, 0.015)
        yield max(-1.0, min(1.0, value))


def main():
    path = os.path.join(HERE, "capture_click.wav")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", round(value * 26000)) for value in samples()))


if __name__ == "__main__":
    main()
