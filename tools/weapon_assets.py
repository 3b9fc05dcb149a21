#!/usr/bin/env python3
"""Writes the hand-held weapons of the game: their templates, pictures and inventory cell pictures.

    python3 tools/weapon_assets.py [ASSETS_DIR]   (tools/assets.py runs it with every other step)

Every weapon is one grabbable item (rigid body, box collider, picture, `stickPress`, a sound source with its
own shot or hit sound, and `puska`). Its picture points along +x, which is the side that turns to the
target while it is held. A firearm's pivot sits at most 0.45 units behind its muzzle, so the bullet, which
appears 0.5 units ahead of the pivot, leaves the barrel clear of the gun. Also written: the bullet "metak"
and the spark "struja". Run it again after changing a weapon; it rewrites the templates and pictures it
owns and their entries in sprites.json, and leaves everything else alone.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_writing import PictureScale, run_alone  # noqa: E402
from svg_drawing import line, outline, path, r4, rect, svg  # noqa: E402

INK = "#1d1d22"
STEEL = "#b8c0ca"
STEEL_LIGHT = "#e6ebf0"
GUNMETAL = "#3c424b"
GUNMETAL_LIGHT = "#5d6570"
WOOD = "#a0632e"
WOOD_LIGHT = "#c68642"
WOOD_DARK = "#6e3f1a"
BRASS = "#d4a017"
RED = "#c62828"

# Pictures are drawn at this many SVG pixels per world unit.
SCALE = PictureScale(160)
# Physics layer of the bullet: the figures' layer, whose collisions with the blood droplets' layer are off,
# so a bullet flies through the blood of the previous hit.
BULLET_LAYER = 9
# Weapons draw in front of the figures that hold still beside them; bullets just behind the weapons.
WEAPON_ORDER = 12
BULLET_ORDER = 11
# The bullet is light, so a hit pushes a limb without tearing it off, and fast: the 1500 N push for one
# 0.02 s step would give it 150 units per second, which the physics engine caps at 100 (2 units a step).
BULLET_MASS = 0.2
BULLET_RADIUS = 0.035
# How far ahead of its pivot a weapon spawns its bullet, units (the weapon behaviour's muzzle distance).
MUZZLE_DISTANCE = 0.5


# ---------------------------------------------------------------------------------------------------------
# Firearms. Each entry: picture width and height in pixels, the muzzle's x in pixels, the picture, the
# collider (centre offset and size, pixels), mass, sound.

def pistol():
    body = (path("M14 28 L40 28 L44 34 L36 62 Q35 66 31 66 L16 66 Q12 66 13 62 L20 36 Z", GUNMETAL_LIGHT)
            + path("M40 36 Q40 50 52 50 L58 50 L58 36", "none", 3)
            + line("M48 38 L46 46", INK, 3)
            + rect(8, 12, 88, 20, GUNMETAL, 3)
            + line("M60 18 L88 18 M60 24 L88 24", GUNMETAL_LIGHT, 2)
            + rect(86, 9, 6, 5, GUNMETAL, 1, 2))
    return {"size": (100, 70), "muzzle": 96, "picture": body, "box": ((52, 39), (90, 52)), "mass": 0.8}


def revolver():
    body = (path("M18 30 L44 30 L42 40 L32 66 Q30 70 25 70 L14 70 Q9 70 10 65 L18 40 Z", WOOD)
            + line("M17 48 L30 48 M15 56 L28 56", WOOD_DARK, 2)
            + path("M44 34 Q44 48 56 48 L60 48 L60 34", "none", 3)
            + rect(14, 18, 36, 16, STEEL, 3)
            + path("M12 18 L8 10 L16 10 L20 18 Z", STEEL, 2.5)
            + rect(44, 12, 30, 26, STEEL, 6)
            + line("M50 19 L68 19 M50 25 L68 25 M50 31 L68 31", "#8c96a1", 2.5)
            + rect(72, 18, 48, 10, STEEL, 2)
            + rect(112, 13, 5, 6, STEEL, 1, 2))
    return {"size": (124, 74), "muzzle": 120, "picture": body, "box": ((64, 40), (116, 56)), "mass": 0.9}


def shotgun():
    body = (path("M6 30 L78 26 L92 24 L92 42 L78 44 L60 46 Q40 52 22 58 Q6 62 4 54 Z", WOOD)
            + line("M10 50 Q30 44 58 40", WOOD_DARK, 2)
            + rect(88, 20, 50, 24, GUNMETAL, 3)
            + path("M100 44 L112 44 Q112 56 102 56", "none", 3)
            + rect(136, 20, 120, 10, GUNMETAL, 2)
            + rect(136, 32, 108, 9, GUNMETAL_LIGHT, 2)
            + rect(158, 30, 54, 16, WOOD_LIGHT, 4)
            + line("M166 34 L166 42 M174 34 L174 42 M182 34 L182 42 M190 34 L190 42 M198 34 L198 42",
                   WOOD_DARK, 2)
            + rect(250, 16, 5, 5, GUNMETAL, 1, 2))
    return {"size": (260, 64), "muzzle": 256, "picture": body, "box": ((130, 37), (252, 36)), "mass": 1.6}


def submachine_gun():
    body = (line("M12 34 L12 52 L40 52 M12 34 L40 34", GUNMETAL_LIGHT, 4)
            + rect(36, 24, 62, 28, GUNMETAL, 3)
            + path("M54 52 L70 52 L70 96 L54 96 Z", GUNMETAL, 3)
            + line("M58 62 L66 62 M58 72 L66 72 M58 82 L66 82", GUNMETAL_LIGHT, 2)
            + path("M74 52 Q74 64 86 64 L90 64 L90 52", "none", 3)
            + rect(96, 32, 28, 10, GUNMETAL, 2)
            + line("M44 30 L90 30", GUNMETAL_LIGHT, 2)
            + rect(90, 18, 5, 6, GUNMETAL, 1, 2))
    return {"size": (128, 100), "muzzle": 124, "picture": body, "box": ((68, 58), (112, 76)), "mass": 1.1}


def pocket_pistol():
    body = (path("M10 24 L30 24 L28 34 L24 46 Q23 50 19 50 L10 50 Q6 50 7 46 L12 32 Z", "#f3ead7")
            + line("M12 36 L22 36 M11 42 L21 42", "#c9b99a", 2)
            + path("M30 28 Q30 38 40 38 L42 38 L42 28", "none", 3)
            + rect(6, 12, 60, 16, BRASS, 3)
            + line("M30 18 L60 18", "#f2d36b", 2.5)
            + rect(58, 8, 5, 5, BRASS, 1, 2))
    return {"size": (70, 54), "muzzle": 66, "picture": body, "box": ((36, 31), (60, 38)), "mass": 0.5}


def assault_rifle():
    body = (path("M6 30 L60 30 L60 46 L30 58 Q14 62 8 58 Q4 56 4 50 Z", WOOD)
            + line("M12 40 L52 38", WOOD_DARK, 2)
            + rect(58, 22, 70, 24, GUNMETAL, 3)
            + path("M84 46 L98 46 L92 62 L80 62 Z", WOOD, 2.5)
            + path("M104 44 L122 44 Q128 62 136 78 L120 84 Q112 64 104 44 Z", GUNMETAL_LIGHT, 3)
            + rect(126, 26, 56, 16, WOOD, 4)
            + line("M134 34 L174 34", WOOD_DARK, 2)
            + rect(180, 28, 58, 8, GUNMETAL, 2)
            + path("M212 28 L214 16 L220 16 L222 28", GUNMETAL, 2.5)
            + rect(120, 16, 48, 8, GUNMETAL, 2, 2))
    return {"size": (244, 88), "muzzle": 238, "picture": body, "box": ((122, 44), (236, 52)), "mass": 1.8}


def sniper_rifle():
    body = (path("M6 30 L70 30 L78 34 L78 46 L40 52 Q22 58 10 58 Q4 58 4 50 Z", "#556b2f")
            + path("M20 40 Q34 38 44 44", "none", 2)
            + rect(74, 30, 70, 18, GUNMETAL, 3)
            + path("M92 48 Q92 60 104 60 L108 60 L108 48", "none", 3)
            + rect(114, 48, 16, 16, GUNMETAL, 2, 2.5)
            + rect(142, 33, 154, 8, GUNMETAL, 2)
            + rect(288, 30, 10, 14, GUNMETAL, 2, 2.5)
            + path("M80 14 L92 8 L150 8 L162 14 L162 22 L150 26 L92 26 L80 22 Z", "#2b2f36")
            + '<ellipse cx="160" cy="17" rx="3" ry="7" fill="#6ec6ff" %s/>' % outline(2)
            + line("M100 26 L100 32 M142 26 L142 32", INK, 3)
            + line("M210 41 L196 62 M210 41 L224 62", GUNMETAL, 3))
    return {"size": (302, 66), "muzzle": 298, "picture": body, "box": ((152, 36), (294, 52)), "mass": 2.0}


def blunderbuss():
    body = (path("M6 34 L70 28 L80 28 L80 44 L60 46 Q36 54 16 62 Q4 64 4 54 Z", WOOD)
            + line("M12 52 Q36 44 62 40", WOOD_DARK, 2)
            + rect(76, 26, 30, 20, GUNMETAL_LIGHT, 3)
            + path("M80 26 L74 14 L82 12 L88 26", GUNMETAL_LIGHT, 2.5)
            + path("M86 46 Q86 56 96 56 L100 56 L100 46", "none", 3)
            + path("M104 28 L168 26 L196 12 L196 56 L168 42 L104 42 Z", BRASS)
            + line("M120 28 L120 42 M150 27 L150 42", "#8d6a10", 2.5)
            + '<ellipse cx="196" cy="34" rx="3.5" ry="22" fill="#5c4408" %s/>' % outline(2.5))
    return {"size": (202, 70), "muzzle": 198, "picture": body, "box": ((102, 37), (194, 50)), "mass": 1.5}


FIREARMS = [
    ("puska1", pistol, "shotPistol"),
    ("puska2", revolver, "shotRevolver"),
    ("puska3", shotgun, "shotShotgun"),
    ("puska4", submachine_gun, "shotSmg"),
    ("puska5", pocket_pistol, "shotPocketPistol"),
    ("puska6", assault_rifle, "shotRifle"),
    ("puska7", sniper_rifle, "shotSniper"),
    ("puska8", blunderbuss, "shotBlunderbuss"),
]


# ---------------------------------------------------------------------------------------------------------
# Melee weapons. The striking end is on the right (+x). Each: size, picture, collider, mass.

def kitchen_knife():
    body = (rect(4, 12, 44, 16, "#262a30", 6)
            + '<circle cx="16" cy="20" r="2.4" fill="%s"/><circle cx="34" cy="20" r="2.4" fill="%s"/>'
            % (STEEL_LIGHT, STEEL_LIGHT)
            + path("M46 8 L116 8 Q108 26 84 32 L46 32 Z", STEEL)
            + line("M50 12 L108 12", STEEL_LIGHT, 2.5))
    return {"size": (120, 40), "picture": body, "box": ((60, 20), (112, 24)), "mass": 0.5}


def hunting_knife():
    body = (rect(4, 14, 42, 16, WOOD, 7)
            + line("M12 22 L38 22", WOOD_DARK, 2)
            + rect(44, 6, 8, 32, BRASS, 3)
            + path("M52 12 L100 12 L110 18 L130 22 Q112 34 88 34 L52 34 Z", STEEL)
            + line("M58 17 L62 13 L66 17 L70 13 L74 17 L78 13 L82 17", "#7d8794", 2)
            + line("M58 28 L110 26", STEEL_LIGHT, 2.5))
    return {"size": (134, 44), "picture": body, "box": ((67, 22), (126, 30)), "mass": 0.6}


def spear():
    body = (rect(4, 18, 300, 10, WOOD, 5)
            + line("M40 23 L280 23", WOOD_LIGHT, 2)
            + rect(296, 14, 14, 18, "#7a4b25", 2, 2.5)
            + path("M308 23 L326 8 L356 23 L326 38 Z", STEEL)
            + line("M316 23 L348 23", "#8c96a1", 2))
    return {"size": (360, 46), "picture": body, "box": ((180, 23), (352, 16)), "mass": 1.2}


def sword():
    body = ('<circle cx="10" cy="24" r="7" fill="%s" %s/>' % (BRASS, outline(3))
            + rect(16, 18, 36, 12, "#4e342e", 4)
            + line("M24 19 L24 29 M32 19 L32 29 M40 19 L40 29", "#2d1f1a", 2)
            + rect(50, 4, 12, 40, BRASS, 3)
            + path("M62 16 L218 16 L236 24 L218 32 L62 32 Z", STEEL)
            + line("M66 24 L214 24", "#8c96a1", 2.5))
    return {"size": (240, 48), "picture": body, "box": ((120, 24), (232, 20)), "mass": 1.0}


def fire_spear():
    flame = ('<path d="M300 30 Q310 0 322 14 Q326 -2 340 10 Q350 0 354 18 Q366 22 358 34 Q362 46 348 46 '
             'Q336 58 322 46 Q306 52 306 40 Q294 38 300 30 Z" fill="#ff9800" %s/>'
             '<path d="M312 32 Q318 16 326 24 Q332 12 340 22 Q350 22 346 32 Q348 42 336 40 Q326 46 318 40 '
             'Q308 40 312 32 Z" fill="#ffeb3b"/>' % outline(2.5))
    body = (rect(4, 24, 300, 10, "#5d4037", 5)
            + line("M40 29 L280 29", "#8d6e63", 2)
            + line("M24 24 L32 34 M44 24 L52 34 M64 24 L72 34", RED, 3)
            + flame
            + path("M308 29 L326 18 L352 29 L326 40 Z", "#ff5722", 2.5))
    return {"size": (366, 58), "picture": body, "box": ((182, 29), (356, 18)), "mass": 1.2}


def pitchfork():
    body = (rect(4, 36, 240, 10, WOOD, 5)
            + line("M30 41 L230 41", WOOD_LIGHT, 2)
            + path("M240 30 L256 30 Q262 12 280 10 L310 10 L310 17 L282 17 Q272 18 270 30 L276 30 L276 52 "
                   "L270 52 Q272 64 282 65 L310 65 L310 72 L280 72 Q262 70 256 52 L240 52 Z", GUNMETAL_LIGHT)
            + rect(270, 37, 44, 8, GUNMETAL_LIGHT, 2, 2.5)
            + path("M310 10 L320 13.5 L310 17 Z M310 65 L320 68.5 L310 72 Z M314 37 L324 41 L314 45 Z",
                   GUNMETAL_LIGHT, 2))
    return {"size": (326, 82), "picture": body, "box": ((164, 41), (316, 60)), "mass": 1.1}


def shuriken():
    star = "M40 2 L48 32 L78 40 L48 48 L40 78 L32 48 L2 40 L32 32 Z"
    body = (path(star, "#8c96a1")
            + path("M40 10 L45 35 L40 40 Z M70 40 L45 45 L40 40 Z M40 70 L35 45 L40 40 Z M10 40 L35 35 L40 40 Z",
                   STEEL_LIGHT, 0)
            + '<circle cx="40" cy="40" r="7" fill="#2b2f36" %s/>' % outline(2.5))
    return {"size": (80, 80), "picture": body, "box": ((40, 40), (64, 64)), "mass": 0.3}


def iron_fist():
    # An iron gauntlet making a fist, punching to the right: a ribbed cuff, four knuckles and the thumb.
    knuckles = "".join(rect(58, 12 + 14 * k, 26, 14, "#b8c0ca", 6, 2.5) for k in range(4))
    body = (rect(4, 16, 30, 48, "#6d7580", 5)
            + line("M12 20 L12 60 M22 20 L22 60", "#4a5059", 2.5)
            + path("M30 10 L62 10 L62 70 L30 70 Q26 70 26 64 L26 16 Q26 10 30 10 Z", "#9aa3ad")
            + knuckles
            + path("M34 48 L56 48 Q64 48 64 56 Q64 64 56 64 L40 64", "#cfd6de", 2.5)
            + '<circle cx="40" cy="22" r="2.5" fill="%s"/><circle cx="40" cy="36" r="2.5" fill="%s"/>'
            % (INK, INK))
    return {"size": (90, 80), "picture": body, "box": ((44, 40), (80, 60)), "mass": 0.8}


def hand_saw():
    teeth = "".join("L%g 58 L%g 52 " % (58 + 8 * i, 62 + 8 * i) for i in range(14))
    body = (path("M4 16 Q4 6 14 6 L44 6 Q54 6 54 16 L54 50 Q54 60 44 60 L14 60 Q4 60 4 50 Z", WOOD)
            + rect(16, 22, 22, 20, "#5a3413", 8, 2.5)
            + path("M52 14 L170 30 L170 52 " + teeth + "L52 52 Z", STEEL)
            + line("M60 22 L164 36", STEEL_LIGHT, 2.5)
            + '<circle cx="60" cy="22" r="2.4" fill="%s"/><circle cx="60" cy="44" r="2.4" fill="%s"/>'
            % (INK, INK))
    return {"size": (176, 64), "picture": body, "box": ((88, 34), (168, 52)), "mass": 0.8}


def hammer():
    body = (rect(4, 28, 104, 14, WOOD_LIGHT, 6)
            + line("M14 35 L96 35", WOOD, 2)
            + rect(4, 28, 28, 14, RED, 6)
            + path("M100 12 L126 12 L126 58 L100 58 Z", GUNMETAL_LIGHT)
            + path("M126 20 L136 22 L136 48 L126 50 Z", GUNMETAL_LIGHT, 2.5)
            + path("M100 12 L90 6 L92 14 L100 20 Z", GUNMETAL_LIGHT, 2.5))
    return {"size": (140, 64), "picture": body, "box": ((70, 35), (132, 46)), "mass": 0.9}


def crutch():
    # An underarm crutch lying along x: the padded top on the left, two rails meeting at the hand grip and a
    # single leg with a rubber foot on the right.
    rails = "M22 10 Q60 10 110 28 M22 54 Q60 54 110 36"
    body = (line(rails, INK, 10)
            + line(rails, "#b0bec5", 5)
            + rect(54, 22, 12, 20, "#37474f", 4, 2.5)
            + rect(106, 26, 124, 12, "#b0bec5", 4)
            + line("M150 29 L150 35 M170 29 L170 35 M190 29 L190 35", "#607d8b", 2)
            + path("M4 8 Q4 2 10 2 L20 2 Q26 2 26 8 L26 56 Q26 62 20 62 L10 62 Q4 62 4 56 Z", "#37474f")
            + rect(226, 24, 22, 16, "#263238", 6, 2.5))
    return {"size": (252, 64), "picture": body, "box": ((126, 32), (244, 58)), "mass": 0.9}


def axe():
    # The head sits across the end of the handle, its curved edge facing up and the poll below.
    body = (rect(4, 50, 150, 14, WOOD, 6)
            + line("M14 57 L140 57", WOOD_DARK, 2)
            + path("M120 44 L146 44 L146 70 L120 70 Z", GUNMETAL_LIGHT)
            + path("M122 44 L118 26 Q112 12 96 6 Q130 -2 168 8 Q154 16 148 28 L146 44 Z", STEEL)
            + line("M102 8 Q132 2 160 9", STEEL_LIGHT, 3))
    return {"size": (172, 76), "picture": body, "box": ((88, 42), (164, 68)), "mass": 1.2}


def spiked_bat():
    nails = "".join('<path d="M%g %g L%g %g" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                    % (x, y0, x + dx, y1, "#9aa3ad") for x, y0, y1, dx in
                    ((120, 16, 4, -3), (150, 14, 1, 2), (180, 13, 0, -2), (196, 16, 3, 4),
                     (132, 42, 56, 3), (164, 44, 58, -2), (190, 42, 56, 3)))
    body = (nails
            + path("M4 22 Q4 16 10 17 L60 22 Q130 12 196 12 Q210 14 210 29 Q210 44 196 46 Q130 46 60 36 "
                   "L10 41 Q4 42 4 36 Z", WOOD_LIGHT)
            + rect(2, 19, 14, 20, "#263238", 5, 2.5)
            + line("M80 29 Q140 24 196 22", WOOD, 2))
    return {"size": (214, 62), "picture": body, "box": ((106, 29), (204, 36)), "mass": 1.0}


def cordless_drill():
    body = (path("M10 10 L64 10 Q72 10 72 18 L72 34 Q72 40 64 40 L48 40 L52 70 L30 70 L28 40 L18 40 "
                 "Q10 40 10 32 Z", "#26a69a")
            + rect(22, 68, 40, 16, "#263238", 3)
            + rect(70, 16, 14, 18, GUNMETAL, 3, 2.5)
            + path("M84 20 L96 22 L96 28 L84 30 Z", STEEL, 2)
            + line("M96 25 L112 25", GUNMETAL, 4)
            + line("M98 22 L102 28 M104 22 L108 28", STEEL_LIGHT, 1.5)
            + path("M42 40 L46 50 L36 50 Z", "#ffb300", 2))
    return {"size": (116, 88), "picture": body, "box": ((58, 44), (108, 78)), "mass": 0.8}


def boxing_glove():
    body = (rect(4, 20, 24, 36, "#f5f5f5", 6)
            + line("M12 24 L12 52 M20 24 L20 52", "#bdbdbd", 2)
            + path("M26 16 Q26 6 40 6 L64 6 Q86 6 86 30 L86 44 Q86 66 62 66 L40 66 Q26 66 26 56 Z", "#e53935")
            + path("M34 38 Q32 24 46 24 Q56 24 56 34 Q56 44 44 44", "none", 2.5)
            + line("M62 12 Q78 16 80 30", "#ef9a9a", 3))
    return {"size": (92, 72), "picture": body, "box": ((46, 36), (82, 58)), "mass": 0.5}


def flashlight():
    body = (rect(4, 12, 62, 20, "#37474f", 6)
            + line("M16 16 L16 28 M24 16 L24 28 M32 16 L32 28", "#546e7a", 2)
            + rect(40, 8, 10, 8, RED, 2, 2)
            + path("M64 10 L86 4 L86 40 L64 34 Z", "#455a64")
            + '<ellipse cx="88" cy="22" rx="5" ry="18" fill="#fff59d" %s/>' % outline(2.5))
    return {"size": (96, 44), "picture": body, "box": ((48, 22), (88, 36)), "mass": 0.5}


def stun_gun():
    spark = ('<path d="M84 22 L94 14 L92 24 L104 20 L96 30" fill="none" stroke="#4fc3f7" stroke-width="3" '
             'stroke-linejoin="round" stroke-linecap="round"/>')
    body = (path("M6 18 Q6 8 16 8 L64 8 Q72 8 72 16 L72 36 Q72 44 64 44 L40 44 L36 60 L18 60 L16 44 Q6 44 6 34 Z",
                 "#212121")
            + rect(18, 18, 40, 8, "#ffd600", 2, 2)
            + rect(60, 30, 8, 8, RED, 4, 2)
            + rect(70, 12, 16, 5, STEEL, 1, 2)
            + rect(70, 35, 16, 5, STEEL, 1, 2)
            + spark)
    return {"size": (108, 64), "picture": body, "box": ((44, 32), (84, 52)), "mass": 0.6}


def power_drill():
    cable = line("M34 96 Q30 112 14 110 Q2 108 6 96", "#212121", 4)
    bit = "".join(line("M%g 30 L%g 44" % (112 + 10 * i, 118 + 10 * i), GUNMETAL, 3) for i in range(6))
    body = (cable
            + path("M10 14 Q10 6 18 6 L88 6 Q96 6 96 14 L96 44 Q96 52 88 52 L58 52 L62 94 L30 94 L28 52 L18 52 "
                   "Q10 52 10 44 Z", "#ef6c00")
            + rect(18, 12, 50, 10, "#263238", 3, 2)
            + line("M26 17 L60 17", "#90a4ae", 2)
            + path("M44 52 L50 66 L36 66 Z", "#263238", 2)
            + rect(94, 20, 16, 34, GUNMETAL, 4)
            + rect(110, 33, 66, 8, STEEL, 3, 2.5)
            + bit
            + path("M176 33 L186 37 L176 41 Z", STEEL, 2))
    return {"size": (190, 116), "picture": body, "box": ((96, 50), (176, 92)), "mass": 1.4}


MELEE = [
    ("noz1", "noz", kitchen_knife, "stabKnife"),
    ("noz2", "noz", hunting_knife, "stabHuntingKnife"),
    ("koplje1", "noz", spear, "stabSpear"),
    ("mac1", "noz", sword, "slashSword"),
    ("kopljevatra1", "noz", fire_spear, "stabFireSpear"),
    ("vila1", "noz", pitchfork, "stabPitchfork"),
    ("suriken1", "noz", shuriken, "hitShuriken"),
    ("rukaIron1", "noz", iron_fist, "hitIronFist"),
    ("testera1", "noz", hand_saw, "cutSaw"),
    ("cekic1", "noz", hammer, "hitHammer"),
    ("staka", "noz", crutch, "hitCrutch"),
    ("sekira1", "noz", axe, "chopAxe"),
    ("palicaBodljikava1", "noz", spiked_bat, "hitSpikedBat"),
    ("drill1", "noz", cordless_drill, "drillCordless"),
    ("rukavica1", "noz", boxing_glove, "hitGlove"),
    ("handlampa1", "noz", flashlight, "clickLamp"),
    ("soker1", "soker", stun_gun, "zapStunGun"),
    ("busilica1", "busilica", power_drill, "drillPower"),
]


# ---------------------------------------------------------------------------------------------------------
# The bullet and the spark.

def bullet_picture():
    body = (path("M2 3 L12 3 L12 11 L2 11 Z", BRASS, 1.5)
            + path("M12 3 L16 3 Q22 3 22 7 Q22 11 16 11 L12 11 Z", "#b87333", 1.5))
    return svg(24, 14, body)


def spark_picture():
    bolt = "M8 44 L30 30 L26 40 L46 24 L42 36 L62 18 L52 40 L72 34 L48 56 L52 44 L30 60 L34 48 Z"
    return svg(80, 72, '<path d="%s" fill="#fff59d" stroke="#29b6f6" stroke-width="4" stroke-linejoin="round"/>'
               '<path d="M20 18 L28 24 M60 56 L68 62 M12 58 L20 54 M64 10 L70 18" stroke="#81d4fa" '
               'stroke-width="3" stroke-linecap="round"/>' % bolt)


def bullet_template():
    return {
        "name": "metak",
        "layer": BULLET_LAYER,
        # Spawned inactive: the shooter turns it to the weapon's facing before it starts to fly.
        "active": False,
        "components": [
            {"type": "rigidbody", "mass": BULLET_MASS, "gravityScale": 0.3, "angularDrag": 0.5,
             "continuous": True},
            {"type": "circle", "radius": BULLET_RADIUS, "friction": 0.2, "bounciness": 0.4},
            {"type": "spriteRenderer", "sprite": "metak", "sortingOrder": BULLET_ORDER},
            {"type": "metak1", "father": None},
        ],
    }


def spark_template():
    return {
        "name": "struja",
        "components": [
            {"type": "spriteRenderer", "sprite": "struja", "sortingLayer": "front"},
            {"type": "teslaEffect"},
        ],
    }


# ---------------------------------------------------------------------------------------------------------
# Templates and cells.

def weapon_template(name, tag, art, sound, extra):
    width, height = art["size"]
    pivot_x = width / 2.0
    if "muzzle" in art:
        # Keep the muzzle within reach of the bullet's spawn point.
        pivot_x = max(width / 2.0, art["muzzle"] - SCALE.pixels(MUZZLE_DISTANCE - 0.05))
    (cx, cy), (bw, bh) = art["box"]
    offset = [r4(SCALE.units(cx - pivot_x)), r4(SCALE.units(height / 2.0 - cy))]
    behaviour = {"type": "puska"}
    behaviour.update(extra)
    template = {
        "name": name,
        "tag": tag,
        "components": [
            {"type": "rigidbody", "mass": art["mass"], "angularDrag": 0.5},
            {"type": "box", "size": [r4(SCALE.units(bw)), r4(SCALE.units(bh))], "offset": offset,
             "friction": 0.5},
            {"type": "spriteRenderer", "sprite": name, "sortingOrder": WEAPON_ORDER},
            {"type": "stickPress", "father": None},
            {"type": "soundSource", "clip": sound},
            behaviour,
        ],
    }
    settings = {"pixelsPerUnit": SCALE.pixels_per_unit}
    if pivot_x != width / 2.0:
        settings["pivot"] = [r4(pivot_x / width), 0.5]
    return template, settings


def cell_picture(art):
    """The inventory cell: the weapon on the light tile of the other cells, long ones laid diagonally."""
    width, height = art["size"]
    long_item = width > 2.2 * height
    angle = -45 if long_item else 0
    reach = 114.0  # pixels of the 128-pixel tile the weapon may span
    if long_item:
        scale = reach / ((width + height) * 0.7071)
    else:
        scale = reach / max(width, height * 1.25)
    body = ('<rect x="4" y="4" width="120" height="120" rx="16" fill="#e9edf3" stroke="#7d8696" stroke-width="4"/>'
            '<g transform="translate(64 64) rotate(%g) scale(%.4f) translate(%g %g)">%s</g>'
            % (angle, scale, -width / 2.0, -height / 2.0, art["picture"]))
    return svg(128, 128, body)


def build(writer):
    """Writes the weapons', the bullet's and the spark's pictures, settings, cells and templates."""
    pictures = {"metak": bullet_picture(), "struja": spark_picture()}
    settings = {"metak": {"pixelsPerUnit": SCALE.pixels_per_unit}, "struja": {"pixelsPerUnit": SCALE.pixels_per_unit}}
    templates = {"metak": bullet_template(), "struja": spark_template()}

    weapons = [(name, "gun", draw, sound, {"metak": "metak"}) for name, draw, sound in FIREARMS]
    weapons += [(name, tag, draw, sound, {"strujaEffect": "struja"} if tag == "soker" else {})
                for name, tag, draw, sound in MELEE]
    for name, tag, draw, sound, extra in weapons:
        art = draw()
        template, sprite_settings = weapon_template(name, tag, art, sound, extra)
        templates[name] = template
        settings[name] = sprite_settings
        pictures[name] = svg(art["size"][0], art["size"][1], art["picture"])
        pictures["ui_cell_" + name] = cell_picture(art)

    writer.pictures(pictures)
    writer.templates(templates)
    writer.sprite_settings(settings)


if __name__ == "__main__":
    run_alone(build)
