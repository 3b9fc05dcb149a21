#!/usr/bin/env python3
"""Synthesises the figure sounds of the game into assets/sounds/ as 16-bit mono 22050 Hz WAV files.

    python3 tools/synth_sounds.py [OUTPUT_DIR]

stickDead1, stickDead2: two short cries (a voiced source through vowel formants, pitch falling).
swish:                  a whoosh (noise through a band-pass that sweeps up and down).
eat:                    a munching crunch (three bites of crackling noise over a soft thump).

Only the standard library is used, and the noise is seeded, so every run writes the same files.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050


class Resonator:
    """A two-pole band-pass filter at a centre frequency with a bandwidth, both in hertz."""

    def __init__(self, freq, bandwidth):
        self.y1 = 0.0
        self.y2 = 0.0
        self.set(freq, bandwidth)

    def set(self, freq, bandwidth):
        r = math.exp(-math.pi * bandwidth / RATE)
        self.a1 = 2.0 * r * math.cos(2.0 * math.pi * freq / RATE)
        self.a2 = -r * r
        self.gain = 1.0 - r

    def __call__(self, x):
        y = self.gain * x + self.a1 * self.y1 + self.a2 * self.y2
        self.y2 = self.y1
        self.y1 = y
        return y


class LowPass:
    """A one-pole low-pass filter with a cut-off in hertz."""

    def __init__(self, cutoff):
        self.k = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
        self.y = 0.0

    def __call__(self, x):
        self.y += self.k * (x - self.y)
        return self.y


def envelope(t, attack, length, release):
    """Linear attack, then hold, then a smooth release ending at `length` seconds."""
    if t < attack:
        return t / attack
    if t > length - release:
        rest = max(0.0, length - t) / release
        return rest * rest
    return 1.0


def cry(length, pitch_start, pitch_end, formants, breath, seed):
    """A voiced cry: a bright pulse train whose pitch glides down, shaped by vowel formants."""
    rng = random.Random(seed)
    filters = [(Resonator(f, bw), g) for f, bw, g in formants]
    phase = 0.0
    out = []
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        glide = t / length
        # The pitch falls faster at the end, with a slight wobble of a strained voice.
        pitch = pitch_start + (pitch_end - pitch_start) * glide**1.6
        pitch *= 1.0 + 0.03 * math.sin(2.0 * math.pi * 6.5 * t) + 0.01 * rng.uniform(-1.0, 1.0)
        phase += pitch / RATE
        phase -= math.floor(phase)
        source = 1.0 - 2.0 * phase  # sawtooth: rich in harmonics for the formants to shape
        source += breath * rng.uniform(-1.0, 1.0)
        voiced = sum(g * flt(source) for flt, g in filters)
        out.append(voiced * envelope(t, 0.025, length, 0.22))
    return out


def swish(length, seed):
    """Noise through a band-pass that sweeps up and back down, loudest in the middle."""
    rng = random.Random(seed)
    band = Resonator(800.0, 500.0)
    out = []
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        x = t / length
        centre = 500.0 + 2600.0 * math.sin(math.pi * x) ** 2
        band.set(centre, 300.0 + 0.5 * centre)
        loudness = math.sin(math.pi * x) ** 1.5
        out.append(band(rng.uniform(-1.0, 1.0)) * loudness)
    return out


def eat(length, seed):
    """Three bites: crackling bursts with a soft low thump at each bite."""
    rng = random.Random(seed)
    crunch = Resonator(1800.0, 1400.0)
    body = LowPass(900.0)
    thump = Resonator(140.0, 60.0)
    bites = [0.02, 0.16, 0.30]
    out = []
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        level = 0.0
        for start in bites:
            if t >= start:
                level += math.exp(-(t - start) / 0.035)
        crackle = rng.uniform(-1.0, 1.0) if rng.random() < 0.35 else 0.0
        noise = crunch(crackle) + 0.6 * body(rng.uniform(-1.0, 1.0))
        hit = sum(1.0 for start in bites if 0.0 <= t - start < 1.0 / RATE)
        out.append(level * noise + 3.0 * thump(hit * 40.0))
    return out


def write_wav(path, samples, peak=0.8):
    """Normalises to `peak` and writes 16-bit mono PCM."""
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak / top * 32767.0
    frames = b"".join(struct.pack("<h", int(max(-32767, min(32767, round(s * scale))))) for s in samples)
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)

    # An open "aah" that breaks downwards.
    dead1 = cry(0.62, 330.0, 150.0, [(800.0, 90.0, 1.0), (1250.0, 110.0, 0.6), (2600.0, 160.0, 0.25)], 0.25, 11)
    # A lower, rounder "ooh" grunt.
    dead2 = cry(0.5, 250.0, 105.0, [(480.0, 80.0, 1.0), (900.0, 100.0, 0.55), (2400.0, 180.0, 0.2)], 0.35, 23)

    sounds = {
        "stickDead1": dead1,
        "stickDead2": dead2,
        "swish": swish(0.32, 5),
        "eat": eat(0.45, 7),
    }
    for name, samples in sounds.items():
        write_wav(os.path.join(out_dir, name + ".wav"), samples)


if __name__ == "__main__":
    main()
