#!/usr/bin/env python3
"""Writes the figure items of the game: the six syringes, the five wearables and the three foods, with their
templates, their pictures in the world and their inventory cell pictures.

    python3 tools/item_assets.py [ASSETS_DIR]   (tools/assets.py runs it with every other step)

A wearable's picture is the figure's own accessory (tools/figure_assets.py draws those) at a size that is easy
to grab, so the item and what it switches on on a figure look the same. Syringes draw their needle along the
picture's bottom, the object's local -y axis. Their sounds come from tools/synth_sounds.py. Run it again
after changing a picture or a template; it rewrites only the files named here.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_assets  # noqa: E402  (the accessories' drawings)
from asset_writing import PictureScale, run_alone  # noqa: E402
from svg_drawing import body_of  # noqa: E402

INK = figure_assets.INK

# Syringes by number: the colour of what they inject and the badge on their cell.
SYRINGES = [
    # number, liquid colour, badge
    (1, "#c62828", "skull"),     # kill
    (2, "#a7b6c2", "zombie2"),   # the skin of the zombie2 figure
    (3, "#8bc34a", "zombie1"),   # the skin of the zombie1 figure
    (4, "#b39ddb", "zombie3"),   # the skin of the zombie3 figure
    (5, "#ff7043", "bone"),      # dismember
    (6, "#aeea00", "drop"),      # poison
]

# Wearables: the item, the figure's accessory it shows, and how much larger the item is drawn.
WEARABLES = [("hat1", "figureHat1", 1.6), ("hat2", "figureHat2", 1.6), ("eye", "figureEye", 1.8),
             ("boots", None, 1.6), ("kornjacaOklop", "figureShell", 1.5)]

# Foods: the item and the health it gives.
FOODS = [("jabuka1", 2), ("burger1", 5), ("torta1", 10)]

SCALE = PictureScale(100)


def svg(width, height, body, view=None):
    view = view or (width, height)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">\n%s\n</svg>\n'
            % (width, height, view[0], view[1], body))


def scaled(text, factor):
    """The same drawing, `factor` times larger in the world."""
    body, (w, h) = body_of(text)
    return svg(round(w * factor, 2), round(h * factor, 2), body, (w, h))


# ---------------------------------------------------------------------------------------------------------
# Syringes: 24 x 100 pixels, the plunger on top and the needle pointing down.

def syringe(liquid):
    marks = "".join('<path d="M5 %g L10 %g" stroke="%s" stroke-width="1.2"/>' % (y, y, INK)
                    for y in (32, 42, 52, 62))
    return svg(24, 100,
               '<rect x="3" y="1" width="18" height="5" rx="2" fill="#cfd8dc" stroke="%s" stroke-width="1.6"/>'
               '<rect x="10" y="5" width="4" height="24" fill="#cfd8dc" stroke="%s" stroke-width="1.4"/>'
               '<rect x="1" y="19" width="22" height="4" rx="1.5" fill="#cfd8dc" stroke="%s" stroke-width="1.6"/>'
               '<rect x="5" y="22" width="14" height="52" rx="2" fill="#f1f8fb" stroke="%s" stroke-width="2"/>'
               '<rect x="6.5" y="30" width="11" height="42.5" rx="1" fill="%s"/>'
               '<rect x="6" y="28" width="12" height="3" fill="#37474f"/>%s'
               '<rect x="8.5" y="34" width="2" height="34" rx="1" fill="#ffffff" opacity="0.55"/>'
               '<path d="M7 74 L17 74 L14 81 L10 81 Z" fill="#90a4ae" stroke="%s" stroke-width="1.4" '
               'stroke-linejoin="round"/>'
               '<path d="M12 81 L12 99" stroke="#78909c" stroke-width="1.8" stroke-linecap="round"/>'
               % (INK, INK, INK, INK, liquid, marks, INK))


def badge(kind, colour):
    """A round sign in the cell's corner that says what the syringe does; drawn about (0, 0), radius 17."""
    ring = '<circle cx="0" cy="0" r="17" fill="%s" stroke="%s" stroke-width="2.5"/>'
    if kind == "skull":
        return (ring % ("#212121", INK) +
                '<path d="M-9 -1 A9 9 0 1 1 9 -1 L9 4 L5 6 L5 10 L-5 10 L-5 6 L-9 4 Z" fill="#fafafa"/>'
                '<circle cx="-4" cy="-1" r="2.8" fill="#212121"/><circle cx="4" cy="-1" r="2.8" fill="#212121"/>'
                '<path d="M-2 7 L-2 10 M2 7 L2 10" stroke="#212121" stroke-width="1.3"/>')
    if kind.startswith("zombie"):
        eyes = ('<path d="M-7 -5 L-2 0 M-2 -5 L-7 0 M2 -5 L7 0 M7 -5 L2 0" stroke="%s" stroke-width="2" '
                'stroke-linecap="round"/><path d="M-6 6 L6 6" stroke="%s" stroke-width="2.2" '
                'stroke-linecap="round"/>' % (INK, INK))
        return ring % (colour, INK) + eyes
    if kind == "bone":
        bone = ('<circle cx="{e}" cy="-2.6" r="3.2" fill="#fafafa" stroke="{ink}" stroke-width="1.2"/>'
                '<circle cx="{e}" cy="2.6" r="3.2" fill="#fafafa" stroke="{ink}" stroke-width="1.2"/>'
                '<path d="M{e} -2.5 L{b} -2.5 L{j} 0 L{b} 2.5 L{e} 2.5 Z" fill="#fafafa" stroke="{ink}" '
                'stroke-width="1.2" stroke-linejoin="round"/>')
        return (ring % ("#5d4037", INK) + '<g transform="rotate(-35)">'
                + bone.format(e=-12, b=-2, j=-4, ink=INK) + bone.format(e=12, b=2, j=4, ink=INK) + '</g>')
    if kind == "drop":
        return (ring % ("#33691e", INK) +
                '<path d="M0 -12 C5 -5 9 0 9 4 A9 9 0 0 1 -9 4 C-9 0 -5 -5 0 -12 Z" fill="%s" stroke="%s" '
                'stroke-width="1.5"/><circle cx="-3" cy="3" r="2" fill="#f4ff81"/>' % (colour, INK))
    raise ValueError(kind)


# ---------------------------------------------------------------------------------------------------------
# Wearables: the figure's accessories, larger. Boots come as a pair.

def boots_pair():
    boot, _ = body_of(figure_assets.accessories()["figureBoot"])
    return svg(56, 22, '<g transform="translate(1 1)">%s</g><g transform="translate(55 1) scale(-1 1)">%s</g>'
               % (boot, boot))


# ---------------------------------------------------------------------------------------------------------
# Food.

def apple():
    return svg(54, 58,
               '<path d="M27 16 C20 10 4 10 3 28 C2 44 14 57 22 56 C25 55.5 29 55.5 32 56 C40 57 52 44 51 28 '
               'C50 10 34 10 27 16 Z" fill="#e53935" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
               '<path d="M27 16 C27 10 28 6 31 2" fill="none" stroke="#5d4037" stroke-width="3" '
               'stroke-linecap="round"/><path d="M31 8 C36 2 44 3 46 6 C41 10 35 10 31 8 Z" fill="#7cb342" '
               'stroke="%s" stroke-width="1.6"/><ellipse cx="15" cy="26" rx="4" ry="7" fill="#ff8a80" '
               'opacity="0.8"/>' % (INK, INK))


def burger():
    return svg(68, 54,
               '<path d="M4 24 C4 6 64 6 64 24 Z" fill="#f0a040" stroke="%s" stroke-width="2.5" '
               'stroke-linejoin="round"/><path d="M2 27 L66 27 L60 33 L52 29 L44 34 L36 29 L28 34 L20 29 L12 '
               '34 L6 30 Z" fill="#7cb342" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>'
               '<path d="M4 31 L64 31 L62 35 L6 35 Z" fill="#ffca28" stroke="%s" stroke-width="1.4"/>'
               '<rect x="3" y="34" width="62" height="8" rx="4" fill="#6d4c41" stroke="%s" stroke-width="2"/>'
               '<path d="M5 42 L63 42 C63 50 58 52 52 52 L16 52 C10 52 5 50 5 42 Z" fill="#e8953a" '
               'stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
               '<path d="M18 13 L21 12 M30 10 L33 10 M43 12 L46 13 M25 17 L28 16 M38 16 L41 17" stroke="#fff3c4" '
               'stroke-width="2" stroke-linecap="round"/>' % (INK, INK, INK, INK, INK))


def cake():
    return svg(70, 66,
               '<rect x="33" y="4" width="4" height="14" rx="1" fill="#42a5f5" stroke="%s" stroke-width="1.4"/>'
               '<path d="M35 0 C38 3 38 5 35 6 C32 5 32 3 35 0 Z" fill="#ffb300"/>'
               '<rect x="4" y="18" width="62" height="44" rx="4" fill="#f8bbd0" stroke="%s" stroke-width="2.5"/>'
               '<rect x="5.5" y="33" width="59" height="7" fill="#8d5524"/>'
               '<rect x="5.5" y="48" width="59" height="6" fill="#8d5524"/>'
               '<path d="M4 22 C4 18 66 18 66 22 L66 27 C62 31 58 25 54 29 C50 33 46 25 42 29 C38 33 34 25 30 '
               '29 C26 33 22 25 18 29 C14 33 10 25 4 28 Z" fill="#fafafa" stroke="%s" stroke-width="1.6" '
               'stroke-linejoin="round"/><circle cx="18" cy="21" r="3" fill="#e53935"/><circle cx="52" cy="21" '
               'r="3" fill="#e53935"/>' % (INK, INK, INK))


# ---------------------------------------------------------------------------------------------------------
# Cells: the item on the inventory's cell card (128 x 128, like the other cells), largest side 92 pixels.

CARD = '<rect x="4" y="4" width="120" height="120" rx="16" fill="#e9edf3" stroke="#7d8696" stroke-width="4"/>'


def cell(picture, extra="", rotate=0.0, room=92.0):
    body, (w, h) = body_of(picture)
    if rotate:
        # A long thin picture lies across the card's diagonal.
        k = room * 1.3 / h
        inner = ('<g transform="translate(64 64) rotate(%g) scale(%g) translate(%g %g)">%s</g>'
                 % (rotate, k, -w / 2, -h / 2, body))
    else:
        k = room / max(w, h)
        inner = ('<g transform="translate(%g %g) scale(%g)">%s</g>'
                 % (64 - w * k / 2, 64 - h * k / 2, k, body))
    return svg(128, 128, CARD + inner + extra)


# ---------------------------------------------------------------------------------------------------------
# Templates.

def item(name, sprite, collider, components, tag="", mass=0.4):
    return {
        "name": name,
        "tag": tag,
        "components": [{"type": "rigidbody", "mass": mass}, dict(collider, friction=0.6),
                       {"type": "spriteRenderer", "sprite": sprite}, {"type": "stickPress", "father": None}]
        + components,
    }


def box_of(picture, inset=0.9):
    _, (w, h) = body_of(picture)
    m = re.search(r'width="([\d.]+)" height="([\d.]+)"', picture)
    return {"type": "box", "size": [round(SCALE.units(float(m.group(1))) * inset, 3),
                                    round(SCALE.units(float(m.group(2))) * inset, 3)]}


def build(writer):
    """Writes the syringes', wearables' and foods' pictures, cells and templates."""
    sprites, templates = {}, {}

    for number, liquid, kind in SYRINGES:
        name = "spric%d" % number
        sprites[name] = syringe(liquid)
        sprites["ui_cell_" + name] = cell(sprites[name], '<g transform="translate(96 96) scale(1.3)">%s</g>'
                                          % badge(kind, liquid), rotate=45.0)
        templates[name] = item(name, name, {"type": "box", "size": [0.18, 0.98]},
                               [{"type": "soundSource"},
                                {"type": "spric", "spricNumber": number, "spricSound": name + "Inject"}],
                               tag="spric", mass=0.3)

    accessories = figure_assets.accessories()
    for name, accessory, factor in WEARABLES:
        picture = boots_pair() if accessory is None else accessories[accessory]
        sprites["item_" + name] = scaled(picture, factor)
        sprites["ui_cell_" + name] = cell(picture)
        templates[name] = item(name, "item_" + name, box_of(sprites["item_" + name]), [{"type": "Hat"}])

    for (name, health), draw in zip(FOODS, (apple, burger, cake)):
        sprites["item_" + name] = draw()
        sprites["ui_cell_" + name] = cell(sprites["item_" + name])
        collider = ({"type": "circle", "radius": 0.25} if name == "jabuka1" else box_of(sprites["item_" + name]))
        templates[name] = item(name, "item_" + name, collider, [{"type": "Hrana", "addHealth": health}])

    writer.pictures(sprites)
    writer.templates(templates)


if __name__ == "__main__":
    run_alone(build)
