#!/usr/bin/env python3
"""Writes the global devices of the game: their templates, pictures and inventory cell pictures.

    python3 tools/device_assets.py [ASSETS_DIR]   (tools/assets.py runs it with every other step)

Devices: the magnet, the lamp and its light, the loudspeaker (two pictures that it pulses between), the
fireworks rocket and its flame, the car and its wheels, the juice machine and its four bottles, the two bombs,
the tank and the rain machine, and the rain drop that the scene's rain effect draws. Every device is a
grabbable item (rigid body, collider, picture, `stickPress`) whose spawned name the device selection knows.
Pictures are drawn at 100 SVG pixels per world unit. Their sounds come from tools/synth_sounds.py. Run it
again after changing a device; it rewrites only the files and sprites.json entries it owns.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_writing import PictureScale, run_alone  # noqa: E402
from svg_drawing import body_of, svg  # noqa: E402

INK = "#23262d"
STEEL = "#b8c0ca"
STEEL_LIGHT = "#e6ebf0"
RED = "#d23b3b"
RED_DARK = "#8e1f1f"

SCALE = PictureScale(100)
# Devices draw just behind the hand-held weapons; the lamp's glow and the rocket's flame around them.
DEVICE_ORDER = 10

# The juice bottles' four looks: liquid and cap colours (orange, apple, grape, cherry).
BOTTLES = [("#ff9800", "#e65100"), ("#8bc34a", "#33691e"), ("#7e57c2", "#4527a0"), ("#e53935", "#b71c1c")]


def line(width=3):
    return 'stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (INK, width)


# ---------------------------------------------------------------------------------------------------------
# Pictures.

def magnet_picture():
    # A red horseshoe opening downwards with steel poles.
    return svg(100, 100,
               '<path d="M24 70 V46 A26 26 0 0 1 76 46 V70" fill="none" stroke="%s" stroke-width="28"/>'
               '<path d="M24 70 V46 A26 26 0 0 1 76 46 V70" fill="none" stroke="%s" stroke-width="22"/>'
               '<path d="M36 44 A14 14 0 0 1 50 30" fill="none" stroke="#ff8a80" stroke-width="5" '
               'stroke-linecap="round"/>'
               '<rect x="11" y="68" width="26" height="24" rx="2" fill="%s" %s/>'
               '<rect x="63" y="68" width="26" height="24" rx="2" fill="%s" %s/>'
               '<path d="M16 74 H32 M68 74 H84" stroke="%s" stroke-width="3"/>'
               % (INK, RED, STEEL, line(3), STEEL, line(3), STEEL_LIGHT))


def lamp_picture(lit):
    shade = "#ffe066" if lit else "#b9ad8f"
    bulb = ('<circle cx="35" cy="52" r="8" fill="#fff7c2" stroke="#f5b800" stroke-width="2"/>' if lit else
            '<circle cx="35" cy="52" r="8" fill="#d5d5d5" stroke="%s" stroke-width="2"/>' % INK)
    return svg(70, 160,
               bulb +
               '<path d="M12 50 L24 12 L46 12 L58 50 Z" fill="%s" %s/>'
               '<rect x="32" y="50" width="6" height="94" fill="#5d6570" %s/>'
               '<path d="M14 156 Q14 142 35 142 Q56 142 56 156 Z" fill="#3c424b" %s/>'
               % (shade, line(3), line(2), line(3)))


def lamp_light_picture():
    # A soft cone of warm light under the shade, brighter towards the bulb, reaching down to the floor.
    return svg(260, 140,
               '<path d="M100 30 L160 30 L260 140 L0 140 Z" fill="#ffe066" opacity="0.22"/>'
               '<path d="M112 30 L148 30 L205 140 L55 140 Z" fill="#fff3a0" opacity="0.22"/>'
               '<circle cx="130" cy="30" r="50" fill="#ffe066" opacity="0.3"/>'
               '<circle cx="130" cy="30" r="28" fill="#fff7c2" opacity="0.45"/>')


def speaker_picture(pushed):
    # A wooden cabinet with a tweeter and a woofer; pushed, the woofer bulges out and the air moves.
    woofer = 30 if pushed else 26
    waves = ('<path d="M4 78 Q-2 92 4 106 M86 78 Q92 92 86 106" fill="none" stroke="%s" stroke-width="3" '
             'stroke-linecap="round"/>' % INK) if pushed else ""
    return svg(90, 130,
               '<rect x="8" y="4" width="74" height="122" rx="8" fill="#8d5a2b" %s/>'
               '<rect x="14" y="10" width="62" height="110" rx="5" fill="#3c424b" %s/>'
               '<circle cx="45" cy="34" r="13" fill="#5d6570" %s/><circle cx="45" cy="34" r="5" fill="%s"/>'
               '<circle cx="45" cy="88" r="%g" fill="#5d6570" %s/><circle cx="45" cy="88" r="%g" fill="#8a929e" %s/>'
               '<circle cx="45" cy="88" r="%g" fill="%s"/>%s'
               % (line(3), line(2), line(2), STEEL, woofer, line(3), woofer * 0.6, line(2), woofer * 0.25, INK,
                  waves))


def rocket_picture():
    # Upright: a red tube with a cone, fins and a stick.
    return svg(40, 130,
               '<path d="M19 100 L19 128 M21 100 L21 128" stroke="#a0632e" stroke-width="3"/>'
               '<path d="M10 92 L2 110 L12 104 Z M30 92 L38 110 L28 104 Z" fill="%s" %s/>'
               '<rect x="10" y="30" width="20" height="74" rx="2" fill="%s" %s/>'
               '<path d="M10 54 H30 M10 78 H30" stroke="#ffd24a" stroke-width="5"/>'
               '<path d="M10 31 L20 4 L30 31 Z" fill="#ffd24a" %s/>'
               % (RED_DARK, line(2), RED, line(3), line(3)))


def rocket_flame_picture():
    return svg(40, 60,
               '<path d="M8 2 Q20 10 32 2 Q34 28 20 58 Q6 28 8 2 Z" fill="#ff9800" stroke="#e65100" '
               'stroke-width="2"/><path d="M14 4 Q20 8 26 4 Q26 22 20 40 Q14 22 14 4 Z" fill="#fff176"/>')


def car_picture():
    return svg(180, 80,
               '<path d="M6 52 L10 34 Q12 30 20 30 L48 30 L66 8 Q70 4 78 4 L124 4 Q132 4 136 10 L150 30 '
               'L168 32 Q176 34 176 44 L176 56 Q176 60 170 60 L10 60 Q6 60 6 52 Z" fill="%s" %s/>'
               '<path d="M72 12 L62 30 L98 30 L98 12 Z M104 12 L104 30 L142 30 L130 12 Z" fill="#bfe3ff" %s/>'
               '<rect x="160" y="38" width="12" height="7" rx="2" fill="#fff176" %s/>'
               '<rect x="8" y="40" width="8" height="6" rx="2" fill="#ff5252" %s/>'
               '<path d="M100 36 H112" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
               % ("#2e7dd7", line(3), line(2), line(2), line(2), INK))


def wheel_picture():
    return svg(40, 40,
               '<circle cx="20" cy="20" r="18" fill="#2b2b2b" %s/><circle cx="20" cy="20" r="9" fill="%s" %s/>'
               '<path d="M20 11 V29 M11 20 H29" stroke="#5d6570" stroke-width="3"/>'
               % (line(2), STEEL, line(2)))


# Room above the juice machine's picture, units: the object's position (its pivot, at the picture's top) lies
# this far above the machine, so the bottles that appear there are clear of it.
JUICE_ROOM = 0.3


def juice_machine_picture(room=0.0):
    # Drawn `room` units below the picture's top edge.
    bottles = "".join('<rect x="%g" y="36" width="12" height="26" rx="4" fill="%s" stroke="%s" stroke-width="2"/>'
                      '<rect x="%g" y="31" width="6" height="6" fill="%s"/>'
                      % (22 + 16 * k, liquid, INK, 25 + 16 * k, cap) for k, (liquid, cap) in enumerate(BOTTLES))
    return svg(100, 160 + SCALE.pixels(room), '<g transform="translate(0 %g)">' % SCALE.pixels(room) +
               '<rect x="6" y="4" width="88" height="152" rx="8" fill="#ff8f00" %s/>'
               '<rect x="32" y="2" width="36" height="8" rx="3" fill="%s" %s/>'
               '<rect x="16" y="24" width="68" height="46" rx="4" fill="#e3f2fd" %s/>%s'
               '<text x="50" y="98" font-size="22" font-family="sans-serif" font-weight="bold" fill="#ffffff" '
               'text-anchor="middle">JUICE</text>'
               '<rect x="20" y="112" width="60" height="28" rx="4" fill="#5d4037" %s/>'
               '<circle cx="80" cy="94" r="5" fill="#e53935" %s/></g>'
               % (line(3), INK, line(2), line(3), bottles, line(2), line(2)))


def bottle_picture(liquid, cap):
    return svg(20, 48,
               '<rect x="6" y="1" width="8" height="7" rx="1" fill="%s" %s/>'
               '<path d="M7 8 L13 8 L13 13 Q18 16 18 22 L18 44 Q18 47 15 47 L5 47 Q2 47 2 44 L2 22 Q2 16 7 13 Z" '
               'fill="%s" %s/><rect x="4" y="26" width="12" height="11" fill="#ffffff" opacity="0.8"/>'
               '<path d="M5 20 V40" stroke="#ffffff" stroke-width="2" opacity="0.5" stroke-linecap="round"/>'
               % (cap, line(1.5), liquid, line(2)))


def bomb_picture(size, band):
    # A round black bomb with a lit fuse; the big one carries a hazard band.
    c = size / 2
    r = size * 0.38
    stripe = ('<path d="M%g %g H%g" stroke="#ffd24a" stroke-width="%g"/>'
              % (c - r * 0.92, c + r * 0.25, c + r * 0.92, size * 0.09)) if band else ""
    return svg(size, size,
               '<circle cx="%g" cy="%g" r="%g" fill="#2b2d33" %s/>%s'
               '<circle cx="%g" cy="%g" r="%g" fill="#5d6570" opacity="0.8"/>'
               '<rect x="%g" y="%g" width="%g" height="%g" rx="2" fill="%s" %s/>'
               '<path d="M%g %g Q%g %g %g %g" fill="none" stroke="#a0632e" stroke-width="%g" stroke-linecap="round"/>'
               '<circle cx="%g" cy="%g" r="%g" fill="#ffb300"/><circle cx="%g" cy="%g" r="%g" fill="#fff59d"/>'
               % (c, c + size * 0.08, r, line(3), stripe,
                  c - r * 0.4, c - r * 0.2, r * 0.2,
                  c - size * 0.1, c + size * 0.08 - r - size * 0.08, size * 0.2, size * 0.12, "#5d6570", line(2),
                  c, c - r, c + size * 0.15, c - r - size * 0.2, c + size * 0.3, c - r - size * 0.08,
                  max(2.0, size * 0.04),
                  c + size * 0.3, c - r - size * 0.08, size * 0.07, c + size * 0.3, c - r - size * 0.08,
                  size * 0.035))


# The tank: its picture reaches from 1.7 units behind its centre to the muzzle 2.6 units ahead of it, and
# from 0.8 below to 1.1 above; the barrel's axis is 0.85 above the centre, where the shell leaves.
TANK_BACK, TANK_FRONT, TANK_BELOW, TANK_ABOVE = 1.7, 2.6, 0.8, 1.1


def tank_picture():
    w = SCALE.pixels(TANK_BACK + TANK_FRONT)
    h = SCALE.pixels(TANK_BELOW + TANK_ABOVE)
    cx = SCALE.pixels(TANK_BACK)  # the centre in picture pixels
    cy = SCALE.pixels(TANK_ABOVE)
    wheels = "".join('<circle cx="%g" cy="%g" r="16" fill="#5d6570" %s/>' % (cx - 135 + 54 * k, cy + 48, line(2))
                     for k in range(6))
    return svg(w, h,
               '<rect x="%g" y="%g" width="230" height="20" rx="4" fill="#4e5b31" %s/>'  # barrel
               '<rect x="%g" y="%g" width="22" height="28" rx="4" fill="#4e5b31" %s/>'   # muzzle brake
               '<path d="M%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" fill="#6b7d3f" %s/>'  # turret
               '<path d="M%g %g L%g %g L%g %g L%g %g Z" fill="#6b7d3f" %s/>'  # hull
               '<rect x="%g" y="%g" width="330" height="56" rx="28" fill="#2b2b2b" %s/>%s'  # tracks
               '<circle cx="%g" cy="%g" r="9" fill="#ffd24a" %s/>'
               % (cx + 20, cy - 85 - 10, line(3),
                  cx + 238, cy - 85 - 14, line(3),
                  cx - 80, cy - 40, cx - 70, cy - 115, cx, cy - 112, cx + 60, cy - 108, cx + 80, cy - 40,
                  cx + 80, cy - 40, line(3),
                  cx - 170, cy - 40, cx + 180, cy - 40, cx + 160, cy + 20, cx - 160, cy + 20, line(3),
                  cx - 165, cy + 20, line(3), wheels,
                  cx - 20, cy - 75, line(2)))


def rain_machine_picture():
    drops = "".join('<path d="M%g 74 L%g 92" stroke="#2f6fd6" stroke-width="5" stroke-linecap="round"/>'
                    % (x, x - 5) for x in (30, 50, 70))
    return svg(100, 130,
               '<path d="M22 66 A16 16 0 0 1 26 34 A22 22 0 0 1 70 30 A17 17 0 0 1 80 66 Z" fill="#9aa8bc" %s/>'
               '%s<rect x="44" y="66" width="12" height="36" fill="#5d6570" %s/>'
               '<rect x="14" y="100" width="72" height="26" rx="5" fill="#2f6fd6" %s/>'
               '<circle cx="32" cy="113" r="5" fill="#ffd24a" %s/><rect x="46" y="108" width="30" height="10" '
               'rx="3" fill="#bfe3ff" %s/>'
               % (line(3), drops, line(2), line(3), line(1.5), line(1.5)))


def rain_drop_picture():
    return svg(6, 26, '<path d="M3 1 L3 25" stroke="#6fa8ff" stroke-width="3" stroke-linecap="round" '
                      'opacity="0.85"/>')


CARD = '<rect x="4" y="4" width="120" height="120" rx="16" fill="#e9edf3" stroke="#7d8696" stroke-width="4"/>'


def cell(picture, room=96.0):
    """An inventory cell: the picture centred on a card, as large as the card's room allows."""
    body, (w, h) = body_of(picture)
    k = room / max(w, h)
    return svg(128, 128, CARD + '<g transform="translate(%g %g) scale(%g)">%s</g>'
               % (64 - w * k / 2, 64 - h * k / 2, k, body))


# ---------------------------------------------------------------------------------------------------------
# Templates.

def size_of(picture):
    _, (w, h) = body_of(picture)
    return SCALE.units(w), SCALE.units(h)


def device(name, sprite, collider, mass, behaviours=(), children=(), tag="", sound=None):
    components = [{"type": "rigidbody", "mass": mass, "angularDrag": 0.5}, dict(collider, friction=0.6),
                  {"type": "spriteRenderer", "sprite": sprite, "sortingOrder": DEVICE_ORDER},
                  {"type": "stickPress", "father": None}]
    if sound is not None:
        components.append({"type": "soundSource", "clip": sound})
    data = {"name": name}
    if tag:
        data["tag"] = tag
    data["components"] = components + list(behaviours)
    if children:
        data["children"] = list(children)
    return data


def box(w, h, offset=None):
    b = {"type": "box", "size": [round(w, 3), round(h, 3)]}
    if offset:
        b["offset"] = [round(offset[0], 3), round(offset[1], 3)]
    return b


def templates(pictures):
    t = {}
    t["magnet1"] = device("magnet1", "magnet1", box(0.8, 0.8), 3.0, [{"type": "magnet"}])
    t["lampa1"] = device("lampa1", "lampa1Dark", box(0.5, 1.5), 2.0, [{"type": "lampa"}], [{
        "name": "Light", "active": False, "position": [0.0, 0.28],
        "components": [{"type": "spriteRenderer", "sprite": "lampa1Light", "sortingLayer": "front"}]}])
    t["zvucnik1"] = device("zvucnik1", "zvucnik1", box(0.74, 1.22), 4.0, [{"type": "zvucnik"}],
                           sound="music1")
    t["zvucnik1"]["components"][-2]["loop"] = True  # the music plays until the speaker is stopped
    # The rocket stands upright on its stick until it flies, and flies upright; heavy enough that its climb
    # of a second stays in view.
    t["vatromet1"] = device("vatromet1", "vatromet1", box(0.3, 1.1, (0.0, 0.0)), 4.0,
                            [{"type": "vatromet", "clip": "rocketBang"}], [{
                                "name": "Flame", "active": False, "position": [0.0, -0.8],
                                "components": [{"type": "spriteRenderer", "sprite": "vatromet1Flame",
                                                "sortingOrder": DEVICE_ORDER - 1}]}],
                            sound="rocketLaunch")
    wheel = lambda name, x: {  # noqa: E731
        "name": name, "position": [x, -0.3],
        "components": [{"type": "rigidbody", "mass": 40.0, "angularDrag": 0.1},
                       {"type": "circle", "radius": 0.18, "friction": 1.0},
                       {"type": "spriteRenderer", "sprite": "sanke1Wheel", "sortingOrder": DEVICE_ORDER + 1},
                       {"type": "hinge", "connectedBody": ".", "enableCollision": False}]}
    t["vatromet1"]["components"][0]["fixedRotation"] = True
    t["sanke1"] = device("sanke1", "sanke1", box(1.7, 0.45, (0.0, 0.05)), 600.0, [{"type": "auto"}],
                         [wheel("WheelBack", -0.55), wheel("WheelFront", 0.55)])
    machine_w, machine_h = size_of(pictures["masinaZaSok1"])
    machine_h -= JUICE_ROOM
    t["masinaZaSok1"] = device("masinaZaSok1", "masinaZaSok1",
                               box(machine_w * 0.88, machine_h * 0.95, (0.0, -JUICE_ROOM - machine_h * 0.5)), 20.0,
                               [{"type": "masinaZaSok", "flasicaCopy": "sokFlasica"}])
    for name, size in (("bomb1", 60), ("bomb2", 110)):
        t[name] = device(name, name, {"type": "circle", "radius": round(SCALE.units(size * 0.38), 3),
                                      "offset": [0.0, round(SCALE.units(-size * 0.08), 3)]},
                         1.0 if name == "bomb1" else 3.0, tag="bomb")
    # The hull and tracks collide; the barrel does not, so the shell leaves it freely.
    t["top1"] = device("top1", "top1", box(3.4, 1.16, (0.05, -0.18)), 150.0)
    t["kisaMasina1"] = device("kisaMasina1", "kisaMasina1", box(0.72, 1.0, (0.0, -0.1)), 5.0, [{"type": "kisa"}])
    t["sokFlasica"] = device("sokFlasica", "sokFlasica1", box(0.18, 0.46), 0.3)
    t["sokFlasica"]["active"] = False
    return t


def build(writer):
    """Writes the devices' pictures, settings, cells and templates."""
    pictures = {
        "magnet1": magnet_picture(),
        "lampa1Lit": lamp_picture(True),
        "lampa1Dark": lamp_picture(False),
        "lampa1Light": lamp_light_picture(),
        "zvucnik1": speaker_picture(False),
        "zvucnik1Bass": speaker_picture(True),
        "vatromet1": rocket_picture(),
        "vatromet1Flame": rocket_flame_picture(),
        "sanke1": car_picture(),
        "sanke1Wheel": wheel_picture(),
        "masinaZaSok1": juice_machine_picture(JUICE_ROOM),
        "bomb1": bomb_picture(60, False),
        "bomb2": bomb_picture(110, True),
        "top1": tank_picture(),
        "kisaMasina1": rain_machine_picture(),
        "kisaKap": rain_drop_picture(),
    }
    for k, (liquid, cap) in enumerate(BOTTLES):
        pictures["sokFlasica%d" % (k + 1)] = bottle_picture(liquid, cap)
    pictures_for_cells = dict(pictures, masinaZaSok1=juice_machine_picture())
    cells = {"magnet1": "magnet1", "lampa1": "lampa1Lit", "zvucnik1": "zvucnik1", "vatromet1": "vatromet1",
             "sanke1": "sanke1", "masinaZaSok1": "masinaZaSok1", "bomb1": "bomb1", "bomb2": "bomb2",
             "top1": "top1", "kisaMasina1": "kisaMasina1"}
    for item, picture in cells.items():
        pictures["ui_cell_" + item] = cell(pictures_for_cells[picture])
    # The car's wheels sit on its picture.
    car_cell_body, _ = body_of(pictures["ui_cell_sanke1"])
    wheel_body, _ = body_of(pictures["sanke1Wheel"])
    k = 96.0 / 180.0
    wheels = "".join('<g transform="translate(%g %g) scale(%g)">%s</g>'
                     % (64 - 90 * k + (90 + SCALE.pixels(dx) - 20) * k, 64 - 40 * k + (40 + 30 - 20) * k, k, wheel_body)
                     for dx in (-0.55, 0.55))
    pictures["ui_cell_sanke1"] = svg(128, 128, car_cell_body + wheels)

    writer.pictures(pictures)
    writer.sprite_settings({
        # The juice machine hangs below its pivot, so bottles leave from its top; the tank's pivot is its centre.
        "masinaZaSok1": {"pivot": [0.5, 1.0]},
        "top1": {"pivot": [round(TANK_BACK / (TANK_BACK + TANK_FRONT), 4),
                           round(TANK_BELOW / (TANK_BELOW + TANK_ABOVE), 4)]},
        # The light hangs from the shade and spreads downwards.
        "lampa1Light": {"pivot": [0.5, round(110.0 / 140.0, 4)]},
    })
    writer.templates(templates(pictures))


if __name__ == "__main__":
    run_alone(build)
