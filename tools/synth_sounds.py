#!/usr/bin/env python3
"""The recipes of the figure, weapon and hazard sounds: which sound is which, from the building blocks of
tools/sound_synthesis.py. tools/assets.py writes them into assets/sounds/ as 16-bit mono 22050 Hz WAV files;

    python3 tools/synth_sounds.py [ASSETS_DIR]

writes only these.

stickDead1, stickDead2: two short cries (a voiced source through vowel formants, pitch falling).
swish:                  a whoosh (noise through a band-pass that sweeps up and down).
eat:                    a munching crunch (three bites of crackling noise over a soft thump).
spric1Inject..spric6Inject: a syringe's injection: a plunger hiss over a tone of its own (kill: a low knell;
                        zombie skins: gurgles at three pitches; dismember: a crack; poison: bubbles).
hat1Drop..torta1Drop:   what each wearable and food sounds like when it drops from the inventory.
shot*:                  the eight firearms' shots (a crack, a boom and a tail of echo, each gun its own).
stab*, slash*, hit*, chop*, cut*, drill*, zap*, click*: the melee weapons' hits, one for each weapon.
sawCut*, crushGrind*, bloodSplat, lavaSizzle: the blades' cuts, the crusher's grinding, the splash of blood
                        and the sizzle of lava; sawSpin, crusherRumble, mowerEngine, diskClang, nunchakuWhirl,
                        keyboardClatter, cactusDrop, lavaBubble, bulldozerEngine: the hazards' arrivals.

Only the standard library is used, and the noise is seeded, so every run writes the same files.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_writing import run_alone  # noqa: E402
from sound_synthesis import (RATE, LowPass, Resonator, bubbling, buzz, cry, decaying_noise, drop,  # noqa: E402
                             dull_noise, engine_putter, envelope, hiss, mix, motor, ring, silence, sweep, thump,
                             wav_bytes)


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


# ---------------------------------------------------------------------------------------------------------
# Weapons. Every sound is a sum of a few parts, each a list of samples of the sound's whole length.


def gunshot(length, crack_freq, boom_pitch, boom_decay, tail_decay, seed, crack_level=1.0):
    """A shot: a bright crack, a falling boom and a tail of echo."""
    return mix(decaying_noise(length, 0.0, 0.012, crack_freq, crack_freq * 0.9, seed, 3.0 * crack_level),
               thump(length, 0.0, boom_pitch * 2.5, boom_pitch, boom_decay, 0.9),
               dull_noise(length, 0.004, tail_decay, 1400.0, seed + 1, 1.6))


def stab(length, swing_low, swing_high, flesh_pitch, seed):
    """A thrust: a short whoosh, then a wet thud as the blade goes in."""
    hit = 0.11
    return mix(sweep(length, 0.0, hit + 0.02, swing_low, swing_high, seed, 0.7),
               thump(length, hit, flesh_pitch * 2.0, flesh_pitch, 0.06, 1.0),
               decaying_noise(length, hit, 0.05, 900.0, 700.0, seed + 1, 2.2))


def weapon_sounds():
    s = {}
    s["shotPistol"] = gunshot(0.45, 2600.0, 110.0, 0.06, 0.09, 101)
    s["shotRevolver"] = gunshot(0.6, 2000.0, 85.0, 0.09, 0.14, 102)
    s["shotShotgun"] = mix(gunshot(0.9, 1500.0, 60.0, 0.16, 0.22, 103),
                           decaying_noise(0.9, 0.55, 0.015, 3000.0, 1500.0, 113, 1.4),
                           decaying_noise(0.9, 0.68, 0.015, 2600.0, 1500.0, 114, 1.4))
    # A burst of three.
    s["shotSmg"] = mix(*[silence(0.07 * k) + gunshot(0.4 - 0.07 * k, 3000.0, 130.0, 0.03, 0.04, 104 + k, 0.8)
                         for k in range(3)])
    s["shotPocketPistol"] = gunshot(0.3, 3800.0, 170.0, 0.035, 0.05, 107)
    s["shotRifle"] = gunshot(0.7, 3200.0, 90.0, 0.07, 0.2, 108, 1.3)
    # A loud crack with an echo coming back from far away.
    s["shotSniper"] = mix(gunshot(1.2, 3600.0, 70.0, 0.1, 0.35, 109, 1.5),
                          silence(0.35) + dull_noise(0.85, 0.0, 0.12, 700.0, 119, 0.7))
    s["shotBlunderbuss"] = mix(gunshot(0.9, 1100.0, 55.0, 0.18, 0.25, 110),
                               dull_noise(0.9, 0.02, 0.3, 3000.0, 120, 0.5))

    s["stabKnife"] = stab(0.32, 900.0, 3200.0, 150.0, 201)
    s["stabHuntingKnife"] = stab(0.34, 700.0, 2600.0, 130.0, 202)
    s["stabSpear"] = stab(0.42, 400.0, 1800.0, 95.0, 203)
    s["slashSword"] = mix(sweep(0.6, 0.0, 0.16, 600.0, 3600.0, 204, 0.8),
                          ring(0.6, 0.13, [(1850.0, 0.4), (2960.0, 0.25), (4410.0, 0.15)], 0.25, 0.5),
                          decaying_noise(0.6, 0.13, 0.05, 1000.0, 800.0, 205, 2.0))
    s["stabFireSpear"] = mix(stab(0.6, 400.0, 1600.0, 100.0, 206),
                             dull_noise(0.6, 0.0, 0.25, 600.0, 207, 0.9))
    s["stabPitchfork"] = mix(stab(0.45, 450.0, 1700.0, 110.0, 208),
                             ring(0.45, 0.11, [(1200.0, 0.25), (1900.0, 0.15)], 0.08, 0.6))
    s["hitShuriken"] = mix(sweep(0.4, 0.0, 0.12, 2500.0, 6000.0, 209, 0.6),
                           ring(0.4, 0.1, [(3100.0, 0.4), (4700.0, 0.3), (6900.0, 0.2)], 0.1, 0.6),
                           thump(0.4, 0.1, 300.0, 140.0, 0.05, 0.7))
    s["hitIronFist"] = mix(thump(0.45, 0.0, 220.0, 80.0, 0.08, 1.0),
                           ring(0.45, 0.0, [(620.0, 0.5), (1430.0, 0.35), (2210.0, 0.2)], 0.15, 0.5))
    # Four rasping strokes of the teeth.
    rasp = decaying_noise(0.6, 0.0, 0.6, 2600.0, 1800.0, 210, 1.0)
    s["cutSaw"] = [v * (0.3 + 0.7 * abs(math.sin(math.pi * (i / RATE) / 0.15))) for i, v in enumerate(rasp)]
    s["hitHammer"] = mix(thump(0.4, 0.0, 260.0, 95.0, 0.07, 1.0),
                         decaying_noise(0.4, 0.0, 0.01, 2800.0, 2000.0, 211, 2.0),
                         ring(0.4, 0.0, [(1750.0, 0.2), (2400.0, 0.1)], 0.05, 0.5))
    s["hitCrutch"] = mix(thump(0.35, 0.0, 700.0, 420.0, 0.05, 0.8),
                         decaying_noise(0.35, 0.0, 0.03, 900.0, 300.0, 212, 2.5))
    s["chopAxe"] = mix(sweep(0.45, 0.0, 0.13, 350.0, 1500.0, 213, 0.8),
                       thump(0.45, 0.11, 200.0, 70.0, 0.08, 1.0),
                       decaying_noise(0.45, 0.11, 0.03, 1600.0, 1200.0, 214, 2.5))
    s["hitSpikedBat"] = mix(sweep(0.45, 0.0, 0.13, 300.0, 1300.0, 215, 0.7),
                            thump(0.45, 0.11, 240.0, 85.0, 0.07, 1.0),
                            decaying_noise(0.45, 0.11, 0.04, 700.0, 500.0, 216, 2.5))
    s["drillCordless"] = motor(0.5, 0.0, 0.5, 250.0, 620.0, 0.6, 217)
    s["hitGlove"] = mix(thump(0.3, 0.0, 160.0, 65.0, 0.06, 1.0),
                        dull_noise(0.3, 0.0, 0.03, 1200.0, 218, 1.2))
    s["clickLamp"] = mix(decaying_noise(0.18, 0.0, 0.004, 3500.0, 1500.0, 219, 2.0),
                         decaying_noise(0.18, 0.09, 0.004, 2800.0, 1500.0, 220, 1.6))
    s["zapStunGun"] = buzz(0.5, 0.0, 0.45, 110.0, 0.2, 221)
    s["drillPower"] = mix(motor(0.9, 0.0, 0.9, 140.0, 380.0, 0.9, 222),
                          decaying_noise(0.9, 0.2, 0.5, 700.0, 500.0, 223, 0.4))
    return s


# ---------------------------------------------------------------------------------------------------------
# Blades and contact hazards.


def clicks(length, count, seed, level=1.0):
    """Keys clattering: `count` short plastic clicks at random moments."""
    rng = random.Random(seed)
    out = silence(length)
    for k in range(count):
        at = rng.uniform(0.0, length - 0.06)
        click = decaying_noise(0.05, 0.0, 0.004, rng.uniform(2500.0, 4500.0), 1500.0, seed + k, 2.0)
        click = mix(click, thump(0.05, 0.0, 900.0, 500.0, 0.01, 0.3))
        start = int(at * RATE)
        for i, v in enumerate(click):
            if start + i < len(out):
                out[start + i] += level * v
    return out


def hazard_sounds():
    s = {}
    # The saw: a high whine that bites and drops in pitch as the teeth go in, with a wet grind.
    for k, (high, low) in enumerate(((1400.0, 700.0), (1200.0, 520.0))):
        s["sawCut%d" % (k + 1)] = mix(motor(0.7, 0.0, 0.7, low, high, 1.2, 301 + k, 0.8),
                                      decaying_noise(0.7, 0.05, 0.25, 600.0, 500.0, 311 + k, 1.8),
                                      thump(0.7, 0.05, 180.0, 70.0, 0.08, 0.8))
    s["sawSpin"] = motor(0.8, 0.0, 0.8, 300.0, 1300.0, 0.4, 321)
    # The crusher: low gears grinding over cracking bones.
    for k in range(2):
        s["crushGrind%d" % (k + 1)] = mix(motor(0.8, 0.0, 0.8, 70.0 + 15 * k, 120.0 + 20 * k, 1.5, 331 + k, 0.9),
                                          decaying_noise(0.8, 0.1, 0.02, 2400.0, 1800.0, 341 + k, 2.5),
                                          decaying_noise(0.8, 0.3, 0.02, 2000.0, 1800.0, 351 + k, 2.0),
                                          dull_noise(0.8, 0.0, 0.4, 400.0, 361 + k, 1.0))
    s["crusherRumble"] = mix(motor(0.9, 0.0, 0.9, 55.0, 95.0, 1.0, 371, 0.9),
                             ring(0.9, 0.25, [(420.0, 0.3), (980.0, 0.2)], 0.12, 0.6),
                             ring(0.9, 0.6, [(380.0, 0.3), (910.0, 0.2)], 0.12, 0.6))
    s["bloodSplat"] = mix(dull_noise(0.4, 0.0, 0.07, 900.0, 381, 2.0),
                          thump(0.4, 0.0, 160.0, 60.0, 0.06, 0.7),
                          bubbling(0.4, 25.0, 200.0, 500.0, 382, 0.3))
    # The mower: a pull of the cord, then the two-stroke engine catches and revs.
    s["mowerEngine"] = mix(sweep(1.4, 0.0, 0.25, 300.0, 1200.0, 391, 0.5),
                           engine_putter(1.4, 0.25, 1.15, 22.0, 180.0, 392, 1.0, 1.2),
                           motor(1.4, 0.3, 1.1, 200.0, 420.0, 0.3, 393, 0.15))
    s["diskClang"] = mix(thump(0.9, 0.0, 140.0, 55.0, 0.12, 1.0),
                         ring(0.9, 0.0, [(233.0, 0.5), (587.0, 0.35), (1043.0, 0.25), (1618.0, 0.15)], 0.5, 0.7))
    s["nunchakuWhirl"] = mix(sweep(0.7, 0.0, 0.2, 400.0, 2200.0, 401, 0.7),
                             sweep(0.7, 0.22, 0.2, 400.0, 2400.0, 402, 0.7),
                             ring(0.7, 0.45, [(2900.0, 0.3), (4300.0, 0.2)], 0.05, 0.5),
                             ring(0.7, 0.5, [(3300.0, 0.3), (4700.0, 0.2)], 0.04, 0.4))
    s["keyboardClatter"] = clicks(0.6, 14, 411)
    s["cactusDrop"] = mix(drop(0.35, 110.0, 0.3, 421),
                          decaying_noise(0.35, 0.02, 0.06, 3500.0, 2500.0, 422, 0.8))
    # Lava: a hot hiss with spitting crackles over a slow glop.
    s["lavaSizzle"] = mix(hiss(1.0, 0.0, 0.45, 2500.0, 431, 1.2),
                          [v if random.Random(432 + i // 300).random() < 0.3 else 0.0
                           for i, v in enumerate(decaying_noise(1.0, 0.0, 0.5, 4000.0, 3000.0, 433, 2.0))],
                          bubbling(1.0, 8.0, 90.0, 220.0, 434, 0.6))
    s["lavaBubble"] = bubbling(0.8, 6.0, 70.0, 180.0, 441, 1.0)
    # The bulldozer: a diesel's slow heavy knock with a rattle, revving once.
    s["bulldozerEngine"] = mix(engine_putter(1.3, 0.0, 1.3, 14.0, 90.0, 451, 1.0, 0.8),
                               dull_noise(1.3, 0.0, 1.0, 250.0, 452, 0.6),
                               ring(1.3, 0.05, [(730.0, 0.15), (1210.0, 0.1)], 0.4, 0.3))
    return s


def injection(length, hiss_centre, tone, seed):
    """A plunger's hiss through a narrow band, under `tone(t)`: the sample of the syringe's own character."""
    rng = random.Random(seed)
    hiss = Resonator(hiss_centre, 0.35 * hiss_centre)
    out = []
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        air = hiss(rng.uniform(-1.0, 1.0)) * envelope(t, 0.01, 0.22, 0.1)
        out.append(1.4 * air + tone(t, rng) * envelope(t, 0.02, length, 0.12))
    return out


def knell(freq):
    """A low bell-like tone that rings down."""
    def tone(t, rng):
        return 0.6 * math.exp(-t / 0.35) * (math.sin(2 * math.pi * freq * t) + 0.4 * math.sin(2 * math.pi * 2.76 * freq * t))
    return tone


def gurgle(freq, wobble):
    """A wet, wobbling tone, as of something changing inside."""
    def tone(t, rng):
        f = freq * (1.0 + 0.25 * math.sin(2 * math.pi * wobble * t))
        return 0.45 * math.sin(2 * math.pi * f * t) * (0.6 + 0.4 * math.sin(2 * math.pi * 3.0 * wobble * t))
    return tone


def crack(at):
    """A sharp snap `at` seconds in."""
    band = Resonator(2500.0, 1500.0)
    def tone(t, rng):
        x = band(rng.uniform(-1.0, 1.0) if t >= at else 0.0)
        return 4.0 * x * math.exp(-max(0.0, t - at) / 0.03)
    return tone


def bubbles(rate, freq):
    """Little rising blips, `rate` a second."""
    def tone(t, rng):
        k = int(t * rate)
        local = t - k / rate
        f = freq * (1.0 + 0.3 * ((k * 7) % 5) / 5.0) * (1.0 + 3.0 * local)
        return 0.4 * math.sin(2 * math.pi * f * local) * math.exp(-local / 0.03)
    return tone


def figure_sounds():
    # An open "aah" that breaks downwards.
    dead1 = cry(0.62, 330.0, 150.0, [(800.0, 90.0, 1.0), (1250.0, 110.0, 0.6), (2600.0, 160.0, 0.25)], 0.25, 11)
    # A lower, rounder "ooh" grunt.
    dead2 = cry(0.5, 250.0, 105.0, [(480.0, 80.0, 1.0), (900.0, 100.0, 0.55), (2400.0, 180.0, 0.2)], 0.35, 23)

    return {
        "stickDead1": dead1,
        "stickDead2": dead2,
        "swish": swish(0.32, 5),
        "eat": eat(0.45, 7),
        "spric1Inject": injection(0.55, 3200.0, knell(110.0), 31),
        "spric2Inject": injection(0.55, 2800.0, gurgle(180.0, 7.0), 32),
        "spric3Inject": injection(0.55, 2800.0, gurgle(140.0, 5.0), 33),
        "spric4Inject": injection(0.55, 2800.0, gurgle(230.0, 9.0), 34),
        "spric5Inject": injection(0.45, 3600.0, crack(0.12), 35),
        "spric6Inject": injection(0.6, 3000.0, bubbles(14.0, 700.0), 36),
        # Wearables drop like cloth, leather and a shell; food like fruit, a soft bun and a cake.
        "hat1Drop": drop(0.25, 150.0, 0.6, 41),
        "hat2Drop": drop(0.22, 190.0, 0.7, 42),
        "eyeDrop": drop(0.18, 420.0, 0.4, 43),
        "bootsDrop": drop(0.3, 95.0, 0.3, 44),
        "kornjacaOklopDrop": drop(0.28, 260.0, 0.2, 45),
        "jabuka1Drop": drop(0.2, 320.0, 0.15, 46),
        "burger1Drop": drop(0.24, 120.0, 0.5, 47),
        "torta1Drop": drop(0.3, 90.0, 0.8, 48),
    }


def build(writer):
    """Writes the figure, weapon and hazard sounds."""
    for group in (figure_sounds(), weapon_sounds(), hazard_sounds()):
        for name, samples in group.items():
            writer.sound(name, wav_bytes(samples))


if __name__ == "__main__":
    run_alone(build)
