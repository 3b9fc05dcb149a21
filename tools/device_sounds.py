#!/usr/bin/env python3
"""The recipes of the global devices' sounds, from the building blocks of tools/sound_synthesis.py.
tools/assets.py writes them into assets/sounds/; `python3 tools/device_sounds.py [ASSETS_DIR]` writes only these.

rocketLaunch:   the fireworks rocket's launch: a fizzing whoosh that rises.
rocketBang:     its bang high up: a sharp pop, then a shower of crackles.
tankShot:       the tank's shot: a deep cannon boom with a long rumble.
detonatorBoom:  a bomb going off at the press of its detonator: a heavy blast and falling debris.
rainLoop:       steady rain that loops without a seam (its start and end are faded into each other).
music1..music3: three short tunes for the loudspeaker, each with a bass line, a lead and a beat.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound_synthesis as s  # noqa: E402
from asset_writing import run_alone  # noqa: E402

RATE = s.RATE


def fizz(length, seed):
    """Sparks hissing out of a rocket's tail while it climbs: noise whose band rises with a steady crackle."""
    rng = random.Random(seed)
    band = s.Resonator(1200.0, 900.0)
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        x = t / length
        band.set(1200.0 + 3500.0 * x, 900.0 + 1200.0 * x)
        spark = rng.uniform(-1.0, 1.0) * (2.0 if rng.random() < 0.05 else 0.6)
        fade = min(1.0, t / 0.03) * min(1.0, (length - t) / 0.15)
        out.append(fade * band(spark))
    return out


def crackles(length, start, count, seed, level=1.0):
    """A shower of tiny pops spread over time after `start`, each dying quickly: falling firework sparks."""
    out = [0.0] * int(length * RATE)
    rng = random.Random(seed)
    for _ in range(count):
        at = start + rng.uniform(0.0, length - start - 0.05) * rng.random()
        pop = s.decaying_noise(0.04, 0.0, 0.006, rng.uniform(2500.0, 6000.0), 2000.0, rng.randrange(1 << 30),
                               level * rng.uniform(0.4, 1.0))
        first = int(at * RATE)
        for k, v in enumerate(pop):
            if first + k < len(out):
                out[first + k] += v
    return out


def rain(length, seed):
    """Rain: a soft hiss of many drops with brighter single drops, faded into itself so it loops cleanly."""
    rng = random.Random(seed)
    hiss = s.Resonator(3000.0, 4000.0)
    low = s.LowPass(1800.0)
    drip = s.Resonator(4200.0, 1500.0)
    n = int(length * RATE)
    raw = []
    for _ in range(n):
        drop = rng.uniform(-1.0, 1.0) if rng.random() < 0.02 else 0.0
        raw.append(0.7 * hiss(rng.uniform(-1.0, 1.0)) + 0.5 * low(rng.uniform(-1.0, 1.0)) + 2.0 * drip(drop))
    # Crossfade the last half second into the first, so the end runs on into the start.
    fade = int(0.5 * RATE)
    body = raw[:n - fade]
    for k in range(fade):
        w = k / fade
        body[k] = body[k] * w + raw[n - fade + k] * (1.0 - w)
    return body


NOTE_A4 = 440.0


def note(semitones_from_a4):
    return NOTE_A4 * 2.0 ** (semitones_from_a4 / 12.0)


def tune(bpm, bass, lead, lead_wave, kick_every, seed, bars=2):
    """A little loop: `bass` and `lead` are lists of semitone offsets (None for a rest), one per eighth note,
    repeated for `bars` bars of eight eighths; a kick drum on every `kick_every` eighth and a hi-hat between."""
    rng = random.Random(seed)
    eighth = 60.0 / bpm / 2.0
    steps = 8 * bars
    length = steps * eighth + 0.3
    out = [0.0] * int(length * RATE)

    def add(at, samples, level):
        first = int(at * RATE)
        for k, v in enumerate(samples):
            if first + k < len(out):
                out[first + k] += level * v

    def tone(freq, duration, wave):
        samples = []
        for i in range(int(duration * RATE)):
            t = i / RATE
            phase = (freq * t) % 1.0
            if wave == "square":
                v = 1.0 if phase < 0.5 else -1.0
            elif wave == "saw":
                v = 2.0 * phase - 1.0
            else:
                v = math.sin(2.0 * math.pi * phase)
            samples.append(v * min(1.0, t / 0.005) * math.exp(-t / (duration * 0.6)))
        return samples

    for k in range(steps):
        at = k * eighth
        b = bass[k % len(bass)]
        if b is not None:
            add(at, tone(note(b - 24), eighth * 0.95, "sine"), 0.9)
        m = lead[k % len(lead)]
        if m is not None:
            add(at, tone(note(m), eighth * 0.9, lead_wave), 0.25)
        if k % kick_every == 0:
            add(at, s.thump(0.18, 0.0, 160.0, 50.0, 0.08), 1.0)
        else:
            add(at, s.decaying_noise(0.06, 0.0, 0.012, 7000.0, 3000.0, rng.randrange(1 << 30)), 0.6)
    return out


def device_sounds():
    sounds = {
        "rocketLaunch": s.mix(fizz(0.9, 201), s.sweep(0.9, 0.0, 0.9, 300.0, 1800.0, 202, 0.8)),
        "rocketBang": s.mix(s.decaying_noise(1.4, 0.0, 0.02, 2200.0, 2000.0, 203, 3.0),
                            s.thump(1.4, 0.0, 220.0, 70.0, 0.12, 1.2), crackles(1.4, 0.08, 60, 204, 1.5)),
        "tankShot": s.mix(s.thump(1.3, 0.0, 120.0, 38.0, 0.25, 1.4),
                          s.decaying_noise(1.3, 0.0, 0.03, 900.0, 800.0, 205, 2.0),
                          s.dull_noise(1.3, 0.01, 0.4, 500.0, 206, 1.8)),
        "detonatorBoom": s.mix(s.thump(1.6, 0.0, 100.0, 30.0, 0.3, 1.5),
                               s.dull_noise(1.6, 0.0, 0.35, 900.0, 207, 2.2),
                               crackles(1.6, 0.25, 25, 208, 0.6)),
        "rainLoop": rain(2.5, 209),
        # A bouncy tune in a major key, a minor groove and a quick march.
        "music1": tune(128, [0, None, 0, 7, 5, None, 5, 7], [12, 16, 19, 16, 17, 21, 19, None], "square", 2, 211),
        "music2": tune(100, [-3, -3, None, -3, 0, None, 2, -1], [9, None, 12, 14, 12, 9, 7, None], "saw", 4, 212),
        "music3": tune(150, [0, 7, 0, 7, 2, 9, 2, 9], [12, 12, 14, 16, 14, 12, 11, 12], "sine", 2, 213),
    }
    return sounds


def build(writer):
    """Writes the global devices' sounds."""
    for name, samples in device_sounds().items():
        writer.sound(name, s.wav_bytes(samples))


if __name__ == "__main__":
    run_alone(build)
