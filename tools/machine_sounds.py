#!/usr/bin/env python3
"""The recipes of the sounds of the machines and movers, from the building blocks of tools/sound_synthesis.py
(16-bit mono 22050 Hz WAV, seeded noise, so every run writes the same files). tools/assets.py writes them into
assets/sounds/;

    python3 tools/machine_sounds.py [ASSETS_DIR]

writes only these.

whackSpinner:          the spinner's paddle batting something away (a swoosh and a hard knock).
jumpPadBoing:          the jump pad's spring, played when it drops from the inventory.
trakaHum:              the conveyor roller's motor, when it drops from the inventory.
ballBounce:            the ball bouncing off a wall (a hollow rubbery thump).
robotBeep:             the flying robot's rotors and chirp, when it drops from the inventory.
teslaBuzz:             the electric coil's arc (a mains hum under loud crackling).
teslaCry1, teslaCry2:  the cries of an electrocuted figure (a cry chopped by the current).
cannonShot:            the cannon's bang, deep and long.
washSpin:              the washing machine's drum spinning up, and its bell when the figure comes out.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_writing import run_alone  # noqa: E402
from sound_synthesis import (RATE, buzz, cry, decaying_noise, dull_noise, mix, motor, ring, silence,  # noqa: E402
                             sweep, thump, wav_bytes)


def tremolo(samples, rate, depth):
    """Chops a sound `rate` times a second, by `depth` (0 none, 1 fully off at each dip)."""
    return [v * (1.0 - depth * (0.5 + 0.5 * math.sin(2.0 * math.pi * rate * i / RATE))) for i, v in enumerate(samples)]


def spring(length, pitch, seed):
    """A boing: a tone whose pitch wobbles and rises, dying away, over a little rattle."""
    out = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        f = pitch * (1.0 + 0.6 * t / length) * (1.0 + 0.25 * math.sin(2.0 * math.pi * 18.0 * t))
        phase += f / RATE
        out.append(math.sin(2.0 * math.pi * phase) * math.exp(-t / (length * 0.4)))
    return mix(out, decaying_noise(length, 0.0, 0.03, 2200.0, 1500.0, seed, 0.8))


def machine_sounds():
    s = {}
    s["whackSpinner"] = mix(sweep(0.4, 0.0, 0.12, 300.0, 1400.0, 301, 0.7),
                            thump(0.4, 0.09, 280.0, 90.0, 0.07, 1.0),
                            decaying_noise(0.4, 0.09, 0.02, 1500.0, 1200.0, 302, 2.4))
    s["jumpPadBoing"] = spring(0.5, 180.0, 303)
    s["trakaHum"] = motor(0.7, 0.0, 0.7, 90.0, 180.0, 0.4, 304)
    s["ballBounce"] = mix(thump(0.3, 0.0, 240.0, 110.0, 0.06, 1.0),
                          ring(0.3, 0.0, [(420.0, 0.3), (690.0, 0.15)], 0.06, 0.5),
                          decaying_noise(0.3, 0.0, 0.01, 1800.0, 1500.0, 305, 1.2))
    chirp = [math.sin(2.0 * math.pi * (900.0 + 900.0 * (i / RATE) / 0.12) * i / RATE) * 0.6
             for i in range(int(0.12 * RATE))]
    s["robotBeep"] = mix(tremolo(motor(0.6, 0.0, 0.6, 160.0, 240.0, 0.5, 306), 40.0, 0.5),
                         silence(0.3) + chirp)
    s["teslaBuzz"] = mix(buzz(0.7, 0.0, 0.68, 60.0, 0.35, 307, 1.0),
                         decaying_noise(0.7, 0.0, 0.4, 4000.0, 3000.0, 308, 0.6))
    voice1 = cry(0.6, 360.0, 170.0, [(800.0, 90.0, 1.0), (1250.0, 110.0, 0.6), (2600.0, 160.0, 0.25)], 0.3, 309)
    voice2 = cry(0.55, 280.0, 120.0, [(480.0, 80.0, 1.0), (900.0, 100.0, 0.55), (2400.0, 180.0, 0.2)], 0.35, 310)
    s["teslaCry1"] = mix(tremolo(voice1, 25.0, 0.8), buzz(0.6, 0.0, 0.55, 60.0, 0.1, 311, 0.3))
    s["teslaCry2"] = mix(tremolo(voice2, 31.0, 0.8), buzz(0.55, 0.0, 0.5, 60.0, 0.1, 312, 0.3))
    s["cannonShot"] = mix(decaying_noise(1.3, 0.0, 0.02, 1200.0, 1000.0, 313, 2.5),
                          thump(1.3, 0.0, 150.0, 38.0, 0.3, 1.2),
                          dull_noise(1.3, 0.01, 0.45, 500.0, 314, 1.6))
    s["washSpin"] = mix(motor(1.2, 0.0, 0.9, 70.0, 260.0, 0.5, 315, 0.8),
                        silence(0.85) + ring(0.35, 0.0, [(1320.0, 0.5), (2640.0, 0.2)], 0.2, 0.8))
    return s


def build(writer):
    """Writes the machines' and movers' sounds."""
    for name, samples in machine_sounds().items():
        writer.sound(name, wav_bytes(samples))


if __name__ == "__main__":
    run_alone(build)
