#!/usr/bin/env python3
"""Writes the blades and contact hazards of the game: their templates, pictures and inventory cell pictures.

    python3 tools/blade_assets.py [ASSETS_DIR]   (tools/assets.py runs it with every other step)

The items: the saw blade "cirkular1", the crusher "drobilica" (two wheels "drobilica1" and "drobilica2" on a
frame), the lawn mower "kosacica1", the heavy disc "disk1", the nunchaku "nuncake1", the keyboard
"tastatura1" (swung by its cable) with its key "tastaturaDugme", the cactus "kaktus1", the lava bucket
"lava1" and the bulldozer "buldozer1". Every item can be grabbed: each part with a picture carries a rigid
body, its colliders and `stickPress`. The areas that act when a figure comes in (the mower's blades, the
cactus's spines, the lava) are trigger areas on layer 2, which the pointer does not press, so a figure lying
in them can still be picked out. Sounds come from tools/synth_sounds.py. Run it again after changing an
item; it rewrites the templates and pictures it owns and their entries in sprites.json, and nothing else.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_writing import PictureScale, run_alone  # noqa: E402
from svg_drawing import line, outline, r4, rect, svg  # noqa: E402

INK = "#1d1d22"
STEEL = "#b8c0ca"
STEEL_LIGHT = "#e6ebf0"
STEEL_DARK = "#7d8794"
GUNMETAL = "#3c424b"
GUNMETAL_LIGHT = "#5d6570"
YELLOW = "#fbc02d"
YELLOW_DARK = "#c49000"

# Pictures are drawn at this many SVG pixels per world unit.
SCALE = PictureScale(160)
# The layer of the areas that act on figures: the pointer and the world's queries pass through it.
TRIGGER_LAYER = 2
# The layer of the keyboard's loose keys: the blood droplets' layer, which the figures do not collide with,
# so keys fly out of a struck figure instead of jamming it.
KEY_LAYER = 10
# Hazards draw behind the figures they hurt; the lava bucket in front, so a figure sinks into it.
HAZARD_ORDER = -1
FRAME_ORDER = -2
BUCKET_ORDER = 13


def circle(cx, cy, r, fill, width=3):
    return '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (cx, cy, r, fill, outline(width))


def ellipse(cx, cy, rx, ry, fill, width=3):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (cx, cy, rx, ry, fill, outline(width))


def path(d, fill, width=3):
    return '<path d="%s" fill="%s" %s/>' % (d, fill, outline(width))


class Picture:
    """A drawing of `size` pixels whose object origin sits at pixel `origin` (SVG coordinates, y down)."""

    def __init__(self, size, origin, body):
        self.size = size
        self.origin = origin
        self.body = body

    def svg(self):
        return svg(self.size[0], self.size[1], self.body)

    def settings(self):
        w, h = self.size
        ox, oy = self.origin
        settings = {"pixelsPerUnit": SCALE.pixels_per_unit}
        pivot = [r4(ox / w), r4(1.0 - oy / h)]
        if pivot != [0.5, 0.5]:
            settings["pivot"] = pivot
        return settings

    def at(self, px, py):
        """A pixel of the drawing in world units from the object's origin (y up)."""
        return [r4(SCALE.units(px - self.origin[0])), r4(SCALE.units(self.origin[1] - py))]

    def box(self, cx, cy, w, h, **extra):
        """A box collider over the pixels centred at (cx, cy), w x h pixels."""
        collider = {"type": "box", "size": [r4(SCALE.units(w)), r4(SCALE.units(h))],
                    "offset": self.at(cx, cy)}
        collider.update(extra)
        return collider

    def circle(self, cx, cy, r, **extra):
        collider = {"type": "circle", "radius": r4(SCALE.units(r))}
        if (cx, cy) != tuple(self.origin):
            collider["offset"] = self.at(cx, cy)
        collider.update(extra)
        return collider

    def polygon(self, points, **extra):
        """A convex polygon collider through pixel points, turned counter-clockwise in the world."""
        world = [self.at(x, y) for x, y in points]
        area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(world, world[1:] + world[:1]))
        if area < 0:
            world.reverse()
        collider = {"type": "polygon", "points": world}
        collider.update(extra)
        return collider


# ---------------------------------------------------------------------------------------------------------
# Pictures.

def toothed_disc(cx, cy, teeth, root, tip, fill, hook=0.35):
    """A ring of hooked saw teeth between radii `root` and `tip`, as one closed outline."""
    points = []
    for k in range(teeth):
        a0 = 2.0 * math.pi * k / teeth
        a1 = 2.0 * math.pi * (k + hook) / teeth
        a2 = 2.0 * math.pi * (k + 1) / teeth
        points.append((cx + root * math.cos(a0), cy + root * math.sin(a0)))
        points.append((cx + tip * math.cos(a1), cy + tip * math.sin(a1)))
        points.append((cx + root * math.cos(a2 - 0.02), cy + root * math.sin(a2 - 0.02)))
    d = "M" + " L".join("%.1f %.1f" % p for p in points) + " Z"
    return path(d, fill, 2.5)


def saw_blade():
    c = 100
    slots = "".join(line("M%.1f %.1f L%.1f %.1f" % (c + 52 * math.cos(a), c + 52 * math.sin(a),
                                                     c + 74 * math.cos(a), c + 74 * math.sin(a)), GUNMETAL, 3)
                    for a in (2.0 * math.pi * k / 4 + 0.4 for k in range(4)))
    body = (toothed_disc(c, c, 24, 82, 97, STEEL_LIGHT)
            + circle(c, c, 80, STEEL, 0)
            + '<circle cx="%g" cy="%g" r="80" fill="none" stroke="%s" stroke-width="2"/>' % (c, c, STEEL_DARK)
            + slots
            + circle(c, c, 36, "#9aa3ad", 2.5)
            + circle(c, c, 20, GUNMETAL, 2.5)
            + circle(c, c, 8, INK, 0)
            + line("M%g %g A62 62 0 0 1 %g %g" % (c - 44, c - 44, c + 44, c - 44), "#f5f7fa", 4))
    return Picture((200, 200), (100, 100), body)


def crusher_frame():
    stripes = "".join(path("M%g 160 L%g 160 L%g 190 L%g 190 Z" % (x, x + 16, x - 14, x - 30), INK, 0)
                      for x in range(56, 372, 36))
    body = (rect(22, 16, 26, 150, GUNMETAL_LIGHT, 4)
            + rect(352, 16, 26, 150, GUNMETAL_LIGHT, 4)
            + rect(104, 66, 30, 48, GUNMETAL, 4, 2.5)
            + rect(266, 66, 30, 48, GUNMETAL, 4, 2.5)
            + rect(16, 150, 368, 100, YELLOW, 8)
            + '<clipPath id="band"><rect x="20" y="160" width="360" height="30"/></clipPath>'
            + '<g clip-path="url(#band)">%s</g>' % stripes
            + line("M20 160 L380 160 M20 190 L380 190", INK, 3)
            + rect(40, 204, 60, 30, GUNMETAL, 4, 2.5)
            + circle(340, 219, 11, "#e53935", 2.5)
            + line("M130 222 L300 222", YELLOW_DARK, 4))
    return Picture((400, 260), (200, 200), body)


def crusher_wheel():
    c = 85
    teeth = "".join(path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (
        c + 66 * math.cos(a - 0.16), c + 66 * math.sin(a - 0.16),
        c + 82 * math.cos(a - 0.1), c + 82 * math.sin(a - 0.1),
        c + 82 * math.cos(a + 0.1), c + 82 * math.sin(a + 0.1),
        c + 66 * math.cos(a + 0.16), c + 66 * math.sin(a + 0.16)), STEEL, 2.5)
        for a in (2.0 * math.pi * k / 10 for k in range(10)))
    spokes = "".join(line("M%.1f %.1f L%.1f %.1f" % (c + 18 * math.cos(a), c + 18 * math.sin(a),
                                                     c + 56 * math.cos(a), c + 56 * math.sin(a)), INK, 5)
                     for a in (2.0 * math.pi * k / 5 for k in range(5)))
    body = (teeth
            + circle(c, c, 68, GUNMETAL_LIGHT)
            + circle(c, c, 56, GUNMETAL, 2)
            + spokes
            + circle(c, c, 18, STEEL, 2.5)
            + circle(c, c, 6, INK, 0))
    return Picture((170, 170), (85, 85), body)


def mower():
    body = (line("M66 126 L14 24", INK, 11)
            + line("M66 126 L14 24", "#78909c", 6)
            + rect(2, 12, 30, 14, INK, 5, 2)
            + line("M30 70 Q44 72 52 86", INK, 2.5)
            + rect(96, 78, 78, 46, "#37474f", 6)
            + rect(104, 66, 28, 14, "#263238", 3, 2.5)
            + rect(146, 70, 18, 10, "#e53935", 3, 2)
            + line("M112 94 L160 94 M112 104 L160 104", "#607d8b", 2.5)
            + path("M38 122 L232 122 Q240 122 240 132 L240 168 L30 168 L30 132 Q30 122 38 122 Z", "#d32f2f")
            + rect(30, 156, 210, 12, "#8e1b1b", 2, 2.5)
            + line("M92 176 L178 176", STEEL_LIGHT, 4)
            + line("M44 134 L224 134", "#ef9a9a", 3)
            + circle(70, 180, 26, "#263238")
            + circle(70, 180, 10, STEEL, 2)
            + circle(200, 180, 26, "#263238")
            + circle(200, 180, 10, STEEL, 2))
    return Picture((260, 210), (135, 145), body)


def heavy_disc():
    c = 75
    holes = "".join(ellipse(c + 34 * math.cos(a), c + 34 * math.sin(a), 9, 6, "#15171b", 1.5)
                    for a in (2.0 * math.pi * k / 3 + 0.5 for k in range(3)))
    body = (circle(c, c, 71, "#2b2f36", 3)
            + '<circle cx="%g" cy="%g" r="60" fill="none" stroke="#5d6570" stroke-width="4"/>' % (c, c)
            + circle(c, c, 50, "#444a53", 2)
            + holes
            + circle(c, c, 18, STEEL, 2.5)
            + circle(c, c, 8, INK, 0)
            + line("M%g %g A64 64 0 0 1 %g %g" % (c - 50, c - 38, c + 20, c - 64), "#8c96a1", 4))
    return Picture((150, 150), (75, 75), body)


def nunchaku_stick(top):
    """One stick of the nunchaku, 26 x 104 pixels, drawn from y = top."""
    y = top
    return (rect(2, y + 2, 22, 100, "#3e2723", 9)
            + rect(2, y + 2, 22, 10, "#d4a017", 4, 2)
            + rect(2, y + 92, 22, 10, "#d4a017", 4, 2)
            + line("M6 %g L20 %g M6 %g L20 %g M6 %g L20 %g" % (y + 40, y + 46, y + 52, y + 58, y + 64, y + 70),
                   "#8d6e63", 2.5)
            + line("M8 %g L8 %g" % (y + 16, y + 88), "#6d4c41", 2))


def nunchaku_handle():
    return Picture((26, 104), (13, 52), nunchaku_stick(0))


def nunchaku_end():
    links = "".join(ellipse(13, 6 + 12 * k, 5, 7, "none", 2.5) for k in range(3))
    return Picture((26, 140), (13, 88), links + nunchaku_stick(36))


def keyboard_plug():
    body = (line("M20 44 Q26 64 18 88", INK, 7)
            + line("M20 44 Q26 64 18 88", "#455a64", 4)
            + rect(10, 2, 20, 22, STEEL, 2, 2.5)
            + rect(14, 8, 4, 5, GUNMETAL, 0, 1)
            + rect(22, 8, 4, 5, GUNMETAL, 0, 1)
            + rect(6, 22, 28, 26, "#607d8b", 5))
    return Picture((40, 90), (20, 45), body)


def keyboard():
    keys = ""
    for row in range(2):
        for col in range(11):
            keys += rect(14 + 18 * col + 4 * row, 73 + 13 * row, 14, 10, "#eceff1", 2, 1.5)
    for col in (0, 1, 2, 8, 9, 10):
        keys += rect(14 + 18 * col, 99, 14, 10, "#eceff1", 2, 1.5)
    body = (line("M110 68 Q92 40 116 22 Q134 8 110 0", INK, 7)
            + line("M110 68 Q92 40 116 22 Q134 8 110 0", "#455a64", 4)
            + rect(4, 64, 212, 62, "#455a64", 8)
            + rect(10, 69, 200, 45, "#263238", 5, 2)
            + keys
            + rect(68, 99, 84, 10, "#eceff1", 2, 1.5)
            + circle(196, 120, 2.5, "#69f0ae", 0))
    return Picture((220, 130), (110, 95), body)


def key_cap():
    body = (rect(1.5, 1.5, 29, 29, "#b0bec5", 5, 2.5)
            + rect(5, 4, 22, 20, "#eceff1", 4, 1.5)
            + line("M10 20 L16 8 L22 20 M12.5 15 L19.5 15", INK, 2.2))
    return Picture((32, 32), (16, 16), body)


def cactus():
    spines = "".join(line("M%g %g L%g %g" % (x, y, x + dx, y + dy), "#fff3c4", 2)
                     for x, y, dx, dy in ((52, 40, -7, -3), (88, 52, 7, -3), (52, 120, -7, 2), (88, 140, 7, 2),
                                          (52, 150, -7, 2), (60, 24, -4, -6), (80, 24, 4, -6),
                                          (22, 66, -7, -2), (40, 62, 6, -3), (108, 84, 6, -3), (126, 96, 6, 2),
                                          (18, 92, -7, 2), (88, 96, 7, -2), (52, 84, -7, -2)))
    ribs = line("M62 30 L62 156 M78 30 L78 156 M30 60 L30 94 M116 82 L116 116", "#2e7d32", 3)
    body = (path("M52 100 L30 100 Q16 100 16 86 L16 60 Q16 50 28 50 Q40 50 40 60 L40 76 L52 76 Z", "#43a047")
            + path("M88 124 L112 124 Q126 124 126 110 L126 82 Q126 72 114 72 Q102 72 102 82 L102 100 L88 100 Z",
                   "#43a047")
            + path("M52 164 L52 34 Q52 16 70 16 Q88 16 88 34 L88 164 Z", "#4caf50")
            + ribs
            + spines
            + circle(70, 14, 7, "#ec407a", 2)
            + path("M34 176 L106 176 L98 228 L42 228 Z", "#c1622f")
            + rect(26, 160, 88, 20, "#d87a45", 4))
    return Picture((140, 232), (70, 100), body)


def lava_bucket():
    bubbles = "".join(circle(x, y, r, "#ffca28", 2) for x, y, r in ((60, 60, 7), (104, 56, 5), (140, 62, 8)))
    heat = line("M70 34 Q62 24 70 14 M100 30 Q92 20 100 10 M130 34 Q122 24 130 14", "#ff8a65", 3)
    body = (line("M24 66 Q24 6 100 6 Q176 6 176 66", INK, 8)
            + line("M24 66 Q24 6 100 6 Q176 6 176 66", "#9e9e9e", 4)
            + heat
            + path("M20 60 L180 60 L164 184 L36 184 Z", "#90a4ae")
            + line("M24 92 L176 92 M30 146 L170 146", "#607d8b", 4)
            + ellipse(100, 60, 80, 14, "#ff6f00", 3)
            + ellipse(96, 59, 56, 8, "#ffa000", 0)
            + bubbles
            + circle(24, 66, 6, GUNMETAL, 2)
            + circle(176, 66, 6, GUNMETAL, 2))
    return Picture((200, 190), (100, 120), body)


def bulldozer():
    wheels = "".join(circle(x, 217, 17, "#90a4ae", 2.5) + circle(x, 217, 6, GUNMETAL, 1.5)
                     for x in (70, 120, 170, 220, 270))
    treads = "".join(line("M%g 192 L%g 188" % (x, x + 4), INK, 3) for x in range(54, 300, 16))
    body = (rect(78, 60, 12, 64, INK, 2, 2)
            + rect(170, 38, 92, 86, YELLOW, 6)
            + rect(182, 50, 68, 48, "#b3e5fc", 4, 2.5)
            + line("M190 58 L204 88", "#e1f5fe", 4)
            + rect(56, 118, 190, 74, YELLOW, 6)
            + line("M70 140 L150 140 M70 154 L150 154 M70 168 L150 168", YELLOW_DARK, 4)
            + line("M236 150 L306 132 M236 178 L306 196", INK, 9)
            + line("M236 150 L306 132 M236 178 L306 196", "#546e7a", 5)
            + rect(38, 190, 264, 54, "#37474f", 27)
            + treads
            + wheels
            + path("M300 96 Q350 112 346 168 Q344 214 366 246 L314 246 Q294 200 300 96 Z", STEEL)
            + line("M310 108 Q336 130 334 170", STEEL_LIGHT, 3))
    return Picture((380, 250), (180, 170), body)


# ---------------------------------------------------------------------------------------------------------
# Templates.

def rigid(mass, **extra):
    body = {"type": "rigidbody", "mass": mass}
    body.update(extra)
    return body


def sprite(name, order=HAZARD_ORDER):
    return {"type": "spriteRenderer", "sprite": name, "sortingOrder": order}


def grab(father=None):
    return {"type": "stickPress", "father": father}


def sound(clip=None, **extra):
    source = {"type": "soundSource"}
    if clip:
        source["clip"] = clip
    source.update(extra)
    return source


def trigger_area(name, collider):
    """A child whose trigger area joins the parent's body; on the layer that the pointer passes through."""
    collider = dict(collider)
    collider["isTrigger"] = True
    return {"name": name, "layer": TRIGGER_LAYER, "components": [collider]}


BLOOD_SOUND = {"name": "BloodSound", "components": [sound("bloodSplat")]}


def saw_blade_template(p):
    return {
        "name": "cirkular1",
        "components": [
            rigid(6.0, angularDrag=2.0, linearDrag=0.2),
            p.circle(100, 100, 92, friction=0.6),
            sprite("cirkular1"),
            grab(),
            sound(),
            {"type": "cirkular", "aSource": ".", "aSource2": "BloodSound", "clip": ["sawCut1", "sawCut2"],
             "clipBlood": "bloodSplat", "blood": "blood"},
        ],
        "children": [BLOOD_SOUND],
    }


def crusher_template(frame, wheel):
    def wheel_object(name, px):
        at = frame.at(px, 100)
        return {
            "name": name,
            "position": at,
            "components": [
                rigid(2.0, angularDrag=1.0),
                wheel.circle(85, 85, 80, friction=0.8),
                sprite("drobilicaWheel"),
                grab("."),
                sound(),
                # The wheel turns about its axle on the frame; the frame and the wheels never collide.
                {"type": "hinge", "connectedBody": "Frame"},
                {"type": "cirkular", "aSource": name, "aSource2": "BloodSound",
                 "clip": ["crushGrind1", "crushGrind2"], "clipBlood": "bloodSplat", "blood": "blood"},
            ],
        }

    return {
        "name": "drobilica",
        "children": [
            {
                "name": "Frame",
                "components": [
                    rigid(20.0, angularDrag=1.0),
                    frame.box(200, 200, 368, 100, friction=0.8),
                    frame.box(35, 91, 26, 150, friction=0.5),
                    frame.box(365, 91, 26, 150, friction=0.5),
                    sprite("drobilica", FRAME_ORDER),
                    grab("."),
                ],
            },
            wheel_object("drobilica1", 200 - 82),
            wheel_object("drobilica2", 200 + 82),
            BLOOD_SOUND,
        ],
    }


def mower_template(p):
    return {
        "name": "kosacica1",
        "components": [
            rigid(5.0, angularDrag=1.0),
            p.box(135, 145, 204, 46, friction=0.5),
            p.box(135, 100, 78, 46, friction=0.5),
            p.circle(70, 180, 26, friction=0.3),
            p.circle(200, 180, 26, friction=0.3),
            sprite("kosacica1"),
            grab(),
            sound(),
            {"type": "kosacica", "aSource": ".", "aSource2": "BloodSound", "clipBlood": "bloodSplat"},
        ],
        "children": [
            # The blades: the whole deck and a hand's breadth above it.
            trigger_area("Blades", p.box(135, 132, 216, 120)),
            BLOOD_SOUND,
        ],
    }


def disc_template(p):
    return {
        "name": "disk1",
        "components": [
            rigid(15.0, angularDrag=0.5),
            p.circle(75, 75, 71, friction=0.5),
            sprite("disk1"),
            grab(),
            {"type": "Disk"},
        ],
    }


def swung_template(name, handle, handle_sprite, end, end_sprite, end_name, handle_mass, end_mass):
    """A handle (the root) and a striking end hanging below it on a chain or a cable drawn on the end."""
    handle_half = SCALE.units(handle.size[1] / 2.0)
    end_below = SCALE.units(end.origin[1])  # from the chain's top to the end's centre
    end_y = -(handle_half + end_below)
    return {
        "name": name,
        "components": [
            rigid(handle_mass, angularDrag=0.2),
            handle.box(handle.size[0] / 2.0, handle.size[1] / 2.0, handle.size[0] - 4, handle.size[1] - 4,
                       friction=0.5),
            sprite(handle_sprite, 12),
            grab(),
        ],
        "children": [
            {
                "name": end_name,
                "position": [0, r4(end_y)],
                "components": [
                    rigid(end_mass, angularDrag=0.1),
                    end.box(*end_box(end), friction=0.5),
                    sprite(end_sprite, 12),
                    grab("."),
                    # The chain's (or cable's) top end turns on the handle's bottom end.
                    {"type": "hinge", "connectedBody": ".", "anchor": [0, r4(end_below)]},
                    {"type": "nuncake"},
                ],
            }
        ],
    }


def end_box(end):
    """The striking part of a swung end: below its chain or cable, centred on its origin."""
    w, h = end.size
    below = h - end.origin[1]
    return (w / 2.0, end.origin[1], w - 4, 2.0 * below - 4)


def key_template(p):
    return {
        "name": "tastaturaDugme",
        "layer": KEY_LAYER,
        "components": [
            rigid(0.05, angularDrag=0.1),
            p.box(16, 16, 28, 28, friction=0.4, bounciness=0.3),
            sprite("tastaturaDugme", 10),
        ],
    }


def cactus_template(p):
    return {
        "name": "kaktus1",
        "components": [
            rigid(3.0, angularDrag=1.0),
            p.box(70, 200, 84, 56, friction=0.7),
            p.box(70, 92, 36, 148, friction=0.5),
            sprite("kaktus1"),
            grab(),
            {"type": "cactus"},
        ],
        "children": [
            # The spines: the plant, its arms and a little room around them, not the pot.
            trigger_area("Spines", p.box(70, 90, 130, 164)),
        ],
    }


def lava_template(p):
    return {
        "name": "lava1",
        "components": [
            rigid(8.0, angularDrag=1.0),
            p.box(100, 178, 128, 12, friction=0.8),
            p.polygon([(20, 60), (32, 60), (46, 184), (36, 184)], friction=0.5),
            p.polygon([(168, 60), (180, 60), (164, 184), (154, 184)], friction=0.5),
            sprite("lava1", BUCKET_ORDER),
            grab(),
            sound("lavaSizzle"),
            {"type": "lavaBucket", "aSource": "."},
        ],
        "children": [
            # The lava fills the bucket from its brim down.
            trigger_area("Lava", p.box(100, 112, 130, 112)),
        ],
    }


def bulldozer_template(p):
    return {
        "name": "buldozer1",
        "components": [
            rigid(40.0, angularDrag=1.0),
            p.box(170, 217, 262, 54, friction=0.9),
            p.box(150, 155, 190, 74, friction=0.5),
            p.box(216, 81, 92, 86, friction=0.5),
            p.box(330, 172, 48, 148, friction=0.6),
            sprite("buldozer1"),
            grab(),
            {"type": "tank"},
        ],
    }


# ---------------------------------------------------------------------------------------------------------
# Cells.

def cell_picture(width, height, drawing, room=100.0):
    """The inventory cell: a drawing of width x height pixels, its larger side `room` pixels, on the light tile
    of the other cells."""
    scale = room / max(width, height)
    body = ('<rect x="4" y="4" width="120" height="120" rx="16" fill="#e9edf3" stroke="#7d8696" stroke-width="4"/>'
            '<g transform="translate(64 64) scale(%.4f) translate(%g %g)">%s</g>'
            % (scale, -width / 2.0, -height / 2.0, drawing))
    return svg(128, 128, body)


def placed(picture, dx=0.0, dy=0.0, degrees=0.0):
    """A picture drawn with its top-left corner at (dx, dy), turned about its origin."""
    ox, oy = picture.origin
    return ('<g transform="translate(%g %g) rotate(%g %g %g)">%s</g>'
            % (dx, dy, degrees, ox, oy, picture.body))


def single_cell(picture, room=100.0):
    return cell_picture(picture.size[0], picture.size[1], placed(picture), room)


def build(writer):
    """Writes the blades' and hazards' pictures, settings, cells and templates."""

    blade, frame, wheel = saw_blade(), crusher_frame(), crusher_wheel()
    mower_art, disc = mower(), heavy_disc()
    handle, end = nunchaku_handle(), nunchaku_end()
    plug, board, key = keyboard_plug(), keyboard(), key_cap()
    plant, bucket, dozer = cactus(), lava_bucket(), bulldozer()

    pictures = {
        "cirkular1": blade, "drobilica": frame, "drobilicaWheel": wheel, "kosacica1": mower_art,
        "disk1": disc, "nuncake1": handle, "nuncake1End": end, "tastatura1": plug, "tastatura1Board": board,
        "tastaturaDugme": key, "kaktus1": plant, "lava1": bucket, "buldozer1": dozer,
    }
    templates = {
        "cirkular1": saw_blade_template(blade),
        "drobilica": crusher_template(frame, wheel),
        "kosacica1": mower_template(mower_art),
        "disk1": disc_template(disc),
        "nuncake1": swung_template("nuncake1", handle, "nuncake1", end, "nuncake1End", "Kraj", 0.4, 0.5),
        "tastatura1": swung_template("tastatura1", plug, "tastatura1", board, "tastatura1Board", "Tastatura",
                                     0.25, 0.9),
        "tastaturaDugme": key_template(key),
        "kaktus1": cactus_template(plant),
        "lava1": lava_template(bucket),
        "buldozer1": bulldozer_template(dozer),
    }
    wheel_at = [(200 + side * 82 - 85, 100 - 85) for side in (-1, 1)]
    cells = {
        "cirkular1": single_cell(blade),
        "drobilica": cell_picture(400, 260, placed(frame) + "".join(placed(wheel, x, y) for x, y in wheel_at)),
        "kosacica1": single_cell(mower_art, 108.0),
        "disk1": single_cell(disc, 96.0),
        # The two sticks spread apart like a roof, the chain at its top.
        "nuncake1": cell_picture(170, 150, placed(handle, 32.2, 10.6, 35) + placed(end, 112.5, 4.1, -35), 108.0),
        "tastatura1": cell_picture(220, 220, placed(plug, 90, 0) + placed(board, 0, 90), 108.0),
        "kaktus1": single_cell(plant, 104.0),
        "lava1": single_cell(bucket, 104.0),
        "buldozer1": single_cell(dozer, 110.0),
    }

    writer.pictures({name: picture.svg() for name, picture in pictures.items()})
    writer.pictures({"ui_cell_" + name: text for name, text in cells.items()})
    writer.templates(templates)
    writer.sprite_settings({name: picture.settings() for name, picture in pictures.items()})


if __name__ == "__main__":
    run_alone(build)
