#!/usr/bin/env python3
"""Writes the explosives of the game: the three barrels, the smoke puff, the mortar and its shell, with their
templates, pictures, inventory cell pictures and sounds.

    python3 tools/explosive_assets.py [ASSETS_DIR]   (tools/assets.py runs it with every other step)

bure1 (smoking barrel, kills what touches its fumes), bure2 (explosive barrel), bure3 (fire barrel), bureDim
(a puff of the smoking barrel), minobacac1 (the mortar, three pictures: loaded, one shell gone, both gone) and
minobacacRaketa (its shell). Blasts show the game's shared explosion flash, the template "explosion".
Pictures are drawn at 100 SVG pixels per world unit, so sprites.json needs no entries. Sounds are made with
the building blocks of tools/sound_synthesis.py: the barrel's explosion, the shell's bang, the mortar's launch, the
smoking barrel's two kill sounds and the thuds of the barrels and the mortar landing from the inventory. Run
it again after changing a picture, a template or a sound; it rewrites only the files named here.
"""

import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound_synthesis as synth  # noqa: E402  (the sound building blocks)
from asset_writing import run_alone  # noqa: E402
from svg_drawing import svg  # noqa: E402

INK = "#1d1d22"
# Items draw above the figures' background things and below the weapons.
ITEM_ORDER = 8


# ---------------------------------------------------------------------------------------------------------
# Barrels: 76 x 100 pixels, the drum standing upright.

def drum(body, band, hoops="#2b2b30"):
    """A steel drum: body colour, two hoops, a lid rim and a band of colour across the middle."""
    return ('<rect x="3" y="4" width="70" height="94" rx="7" fill="%s" stroke="%s" stroke-width="3"/>'
            '<rect x="9" y="36" width="58" height="30" fill="%s"/>'
            '<path d="M3 24 L73 24 M3 78 L73 78" stroke="%s" stroke-width="4"/>'
            '<rect x="1" y="1" width="74" height="8" rx="3" fill="%s" stroke="%s" stroke-width="2.5"/>'
            '<rect x="12" y="10" width="7" height="84" rx="3" fill="#ffffff" opacity="0.22"/>'
            % (body, INK, band, hoops, body, INK))


def explosive_barrel():
    flame = ('<path d="M38 39 L42 47 L50 43 L46 52 L55 54 L46 58 L50 66 L41 61 L38 68 L35 61 L26 66 L30 58 '
             'L21 54 L30 52 L26 43 L34 47 Z" fill="#ffeb3b" stroke="%s" stroke-width="1.8" stroke-linejoin="round"/>'
             % INK)
    return drum("#d32f2f", "#ffb300") + flame


def smoking_barrel():
    skull = ('<circle cx="38" cy="48" r="10" fill="#f1f8e9" stroke="%s" stroke-width="2"/>'
             '<rect x="32" y="54" width="12" height="7" rx="2" fill="#f1f8e9" stroke="%s" stroke-width="2"/>'
             '<circle cx="34" cy="47" r="3" fill="%s"/><circle cx="42" cy="47" r="3" fill="%s"/>'
             '<path d="M36 58 L36 61 M40 58 L40 61" stroke="%s" stroke-width="1.5"/>'
             % (INK, INK, INK, INK, INK))
    ooze = ('<path d="M8 9 Q14 20 12 26 Q18 20 22 9 Z M50 9 Q56 24 54 30 Q62 22 64 9 Z" fill="#9ccc65" '
            'stroke="%s" stroke-width="1.5"/>' % INK)
    return drum("#558b2f", "#c5e1a5") + ooze + skull


def fire_barrel():
    # A rusty open drum whose flames rise above its rim: 76 x 140 pixels, the drum in the lower 100.
    flames = ('<path d="M6 44 C2 28 14 24 12 8 C22 18 24 26 26 30 C28 14 36 8 38 0 C44 14 46 22 46 30 '
              'C50 22 56 18 60 10 C62 24 74 30 70 44 Z" fill="#ff7043" stroke="%s" stroke-width="2.5" '
              'stroke-linejoin="round"/>'
              '<path d="M16 44 C14 34 22 30 22 22 C28 30 30 34 32 38 C34 28 40 22 40 16 C46 26 48 32 48 38 '
              'C52 32 56 30 58 26 C60 34 64 38 60 44 Z" fill="#ffca28"/>' % INK)
    rust = ('<circle cx="52" cy="%g" r="5" fill="#8d4a24" opacity="0.7"/><circle cx="24" cy="%g" r="4" '
            'fill="#8d4a24" opacity="0.7"/>' % (92, 118))
    return flames + '<g transform="translate(0 40)">%s</g>' % drum("#6d4c41", "#a1887f", "#3e2723") + rust


def smoke_puff():
    return ('<g opacity="0.78"><circle cx="22" cy="34" r="16" fill="#9e9e9e"/><circle cx="38" cy="26" r="18" '
            'fill="#bdbdbd"/><circle cx="44" cy="40" r="14" fill="#9e9e9e"/><circle cx="30" cy="42" r="13" '
            'fill="#b0b0b0"/><circle cx="36" cy="22" r="9" fill="#e0e0e0"/></g>')


# ---------------------------------------------------------------------------------------------------------
# The mortar: 140 x 100 pixels, a base plate with two tubes, one leaning right and one leaning left, whose
# mouths sit below the spawn points of the shells. Its pictures show which shells are still in the tubes.

def shell_picture():
    # 20 x 40 pixels, nose up.
    return ('<path d="M10 1 C17 6 18 12 18 16 L18 30 L2 30 L2 16 C2 12 3 6 10 1 Z" fill="#6b7f3a" stroke="%s" '
            'stroke-width="2"/><rect x="2" y="14" width="16" height="3" fill="#ffc107"/>'
            '<path d="M2 30 L0 39 L8 34 L12 34 L20 39 L18 30 Z" fill="#455a64" stroke="%s" stroke-width="1.8" '
            'stroke-linejoin="round"/>' % (INK, INK))


def mortar(loaded_right, loaded_left, smoke):
    def tube(angle, loaded):
        nose = ('<path d="M-7 -52 C-5 -60 5 -60 7 -52 Z" fill="#6b7f3a" stroke="%s" stroke-width="1.8"/>' % INK
                if loaded else '<ellipse cx="0" cy="-50" rx="8" ry="3" fill="%s"/>' % INK)
        return ('<g transform="translate(70 72) rotate(%g)">'
                '<rect x="-10" y="-50" width="20" height="52" rx="3" fill="#546e7a" stroke="%s" stroke-width="3"/>'
                '<rect x="-12" y="-52" width="24" height="7" rx="2" fill="#37474f" stroke="%s" stroke-width="2"/>'
                '<rect x="-6" y="-40" width="4" height="36" rx="2" fill="#ffffff" opacity="0.25"/>%s</g>'
                % (angle, INK, INK, nose))
    puff = ""
    for side in smoke:
        x = 70 + side * 30
        puff += ('<g opacity="0.8"><circle cx="%g" cy="14" r="9" fill="#bdbdbd"/><circle cx="%g" cy="8" r="7" '
                 'fill="#e0e0e0"/><circle cx="%g" cy="12" r="7" fill="#9e9e9e"/></g>'
                 % (x, x - 7 * side, x + 8 * side))
    base = ('<path d="M8 96 L132 96 L120 80 L20 80 Z" fill="#455a64" stroke="%s" stroke-width="3" '
            'stroke-linejoin="round"/><circle cx="70" cy="76" r="12" fill="#37474f" stroke="%s" stroke-width="3"/>'
            % (INK, INK))
    return tube(-28, loaded_left) + tube(28, loaded_right) + base + puff


MORTAR_PICTURES = {
    "minobacac1": mortar(True, True, ()),
    "minobacac1Fired1": mortar(False, True, (1,)),
    "minobacac1Fired2": mortar(False, False, (1, -1)),
}


# ---------------------------------------------------------------------------------------------------------
# Templates.

def barrel_body(sprite, drop_sound, mass=8.0):
    return [
        {"type": "rigidbody", "mass": mass, "angularDrag": 0.3},
        {"type": "box", "size": [0.72, 0.96], "friction": 0.6},
        {"type": "spriteRenderer", "sprite": sprite, "sortingOrder": ITEM_ORDER},
        {"type": "stickPress", "father": None},
        {"type": "soundSource", "clip": drop_sound},
    ]


def trigger_child(name, centre, size):
    # Layer 2: blasts and the pointer pass over the area; it moves with the barrel's body.
    return {"name": name, "layer": 2, "position": centre,
            "components": [{"type": "box", "size": size, "isTrigger": True}]}


def templates():
    explosive = {"name": "bure2", "components": barrel_body("bure2", "bure2Explosion") + [
        {"type": "bureExplode", "aSource": ".", "audioClip": "bure2Explosion", "explosion": "explosion"}]}
    smoking = {"name": "bure1", "components": barrel_body("bure1", "bure1Kill1") + [
        {"type": "bure1", "dim": "bureDim", "aSource": ".", "clip": ["bure1Kill1", "bure1Kill2"]}],
        # The fumes: a little around the drum and up into its smoke.
        "children": [trigger_child("Fumes", [0.0, 0.12], [0.92, 1.2])]}
    fire_body = barrel_body("bure3", "bure3Drop")
    fire_body[1]["offset"] = [0.0, -0.2]
    fire = {"name": "bure3", "components": fire_body + [{"type": "bureFire"}],
            # The flames above the rim, and a hand's breadth around the hot drum.
            "children": [trigger_child("Flames", [0.0, 0.1], [0.9, 1.3])]}
    puff = {"name": "bureDim", "components": [
        {"type": "spriteRenderer", "sprite": "bureDim", "sortingLayer": "front", "sortingOrder": 5},
        {"type": "bureDim"}]}
    mortar_item = {"name": "minobacac1", "components": [
        {"type": "rigidbody", "mass": 10.0, "angularDrag": 0.5},
        {"type": "box", "size": [1.24, 0.86], "offset": [0.0, -0.07], "friction": 0.7},
        {"type": "spriteRenderer", "sprite": "minobacac1", "sortingOrder": ITEM_ORDER},
        {"type": "stickPress", "father": None},
        {"type": "soundSource", "clip": "minobacacLaunch"},
        {"type": "minobacac", "raketa": "minobacacRaketa"}]}
    shell = {"name": "minobacacRaketa", "components": [
        {"type": "rigidbody", "mass": 1.25, "continuous": True, "angularDrag": 0.5},
        {"type": "box", "size": [0.16, 0.36], "friction": 0.4},
        {"type": "spriteRenderer", "sprite": "minobacacRaketa", "sortingOrder": ITEM_ORDER + 1},
        {"type": "soundSource", "clip": "minobacacRaketaBang"},
        {"type": "minobacacRaketa", "explosion": "explosion"}]}
    return {t["name"]: t for t in (explosive, smoking, fire, puff, mortar_item, shell)}


def cell_picture(width, height, body):
    """The inventory cell: the item on the light tile of the other cells."""
    scale = 104.0 / max(width, height)
    return svg(128, 128,
               '<rect x="4" y="4" width="120" height="120" rx="16" fill="#e9edf3" stroke="#7d8696" stroke-width="4"/>'
               '<g transform="translate(64 64) scale(%.4f) translate(%g %g)">%s</g>'
               % (scale, -width / 2.0, -height / 2.0, body))


def pictures():
    art = {
        "bure1": (76, 100, smoking_barrel()),
        "bure2": (76, 100, explosive_barrel()),
        "bure3": (76, 140, fire_barrel()),
        "bureDim": (60, 60, smoke_puff()),
        "minobacacRaketa": (20, 40, shell_picture()),
    }
    for name, body in MORTAR_PICTURES.items():
        art[name] = (140, 100, body)
    files = {name: svg(w, h, body) for name, (w, h, body) in art.items()}
    for item in ("bure1", "bure2", "bure3", "minobacac1"):
        w, h, body = art[item]
        files["ui_cell_" + item] = cell_picture(w, h, body)
    return files


# ---------------------------------------------------------------------------------------------------------
# Sounds.

def boom(length, pitch, crack_freq, rumble, seed):
    """An explosion: a sharp crack, a deep falling thump and a long rumbling tail."""
    return synth.mix(synth.decaying_noise(length, 0.0, 0.03, crack_freq, crack_freq, seed, 2.5),
                     synth.thump(length, 0.0, pitch * 4.0, pitch, 0.35, 1.6),
                     synth.dull_noise(length, 0.01, rumble, 500.0, seed + 1, 3.0),
                     synth.dull_noise(length, 0.0, 0.12, 2500.0, seed + 2, 1.2))


def launch(length, seed):
    """A mortar's launch: a hollow pop from the tube and a hiss of the shell leaving."""
    return synth.mix(synth.thump(length, 0.0, 260.0, 90.0, 0.08, 1.4),
                     synth.decaying_noise(length, 0.0, 0.02, 900.0, 500.0, seed, 2.0),
                     synth.sweep(length, 0.03, 0.35, 1500.0, 4200.0, seed + 1, 0.5))


def gas_kill(length, cough_pitch, seed):
    """A figure choking in the fumes: a hiss of gas over a strangled, falling cry."""
    cry = synth.cry(length, cough_pitch, cough_pitch * 0.5, [(650.0, 120.0, 1.0), (1100.0, 140.0, 0.5),
                                                              (2500.0, 200.0, 0.2)], 0.6, seed)
    rng = random.Random(seed + 1)
    hiss_band = synth.Resonator(5200.0, 3000.0)
    hiss = [0.35 * hiss_band(rng.uniform(-1.0, 1.0)) * min(1.0, i / 800.0) for i in range(int(length * synth.RATE))]
    return synth.mix(cry, hiss)


def clank(length, freq, seed):
    """A metal drum or a mortar set down: a knock with a ring of steel."""
    return synth.mix(synth.drop(length, freq, 0.4, seed),
                     synth.ring(length, 0.0, [(freq * 3.1, 0.5), (freq * 5.3, 0.3), (freq * 8.2, 0.15)], 0.25, 0.5))


def sounds():
    return {
        "bure2Explosion": boom(1.5, 45.0, 1800.0, 0.5, 61),
        "minobacacRaketaBang": boom(1.0, 70.0, 2600.0, 0.3, 63),
        "minobacacLaunch": launch(0.45, 65),
        "bure1Kill1": gas_kill(0.7, 300.0, 67),
        "bure1Kill2": gas_kill(0.6, 240.0, 69),
        "bure1Drop": clank(0.35, 110.0, 71),
        "bure2Drop": clank(0.35, 125.0, 77),
        "bure3Drop": synth.mix(clank(0.5, 95.0, 73), synth.dull_noise(0.5, 0.0, 0.25, 900.0, 74, 1.5)),
        "minobacac1Drop": clank(0.4, 80.0, 75),
    }


def build(writer):
    """Writes the explosives' pictures, templates and sounds."""
    writer.pictures(pictures())
    writer.templates(templates())
    for name, samples in sounds().items():
        writer.sound(name, synth.wav_bytes(samples))


if __name__ == "__main__":
    run_alone(build)
