#!/usr/bin/env python3
"""Writes the machines and movers of the game and the short effects they show: templates, pictures and
inventory cell pictures.

    python3 tools/machine_assets.py [ASSETS_DIR]   (tools/assets.py runs it with every other step)

Items: the spinner "vrteska1", the jump pad "skakaonica1", the conveyor roller "traka1", the ball
"basketball1", the flying robot "flyRobot1", the electric coil "tesla1", the cannon "cannon1" and the
washing machine "wash1". Effects: the explosion "explosion" and the puff of smoke "dim" (both animate and
remove themselves through `animatedEffect`), the coil's extra spark pictures "struja2" to "struja4" (the
spark template "struja" itself comes from tools/weapon_assets.py) and the jump pad's pressed picture. The
sounds come from tools/machine_sounds.py. Run it again after changing a picture or a template; it rewrites
only the files named here and their entries in sprites.json.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_writing import PictureScale, run_alone  # noqa: E402
from svg_drawing import line, outline, path, rect, svg  # noqa: E402

INK = "#1d1d22"
STEEL = "#b8c0ca"
STEEL_DARK = "#6f7883"
GUNMETAL = "#3c424b"
RED = "#d32f2f"
YELLOW = "#fbc02d"
BLUE = "#1e88e5"
COPPER = "#c77b30"
COPPER_DARK = "#8d4f1a"
WOOD = "#a0632e"

# Pictures are drawn at this many SVG pixels per world unit.
SCALE = PictureScale(100)
# Machines draw in front of the figures beside them, effects in front of everything in the world.
ITEM_ORDER = 12


def circle(cx, cy, r, fill, width=3, extra=""):
    return '<circle cx="%g" cy="%g" r="%g" fill="%s" %s %s/>' % (cx, cy, r, fill, outline(width), extra)


def units(pixels):
    """Picture pixels in world units, as the templates write them."""
    return round(SCALE.units(pixels), 4)


# ---------------------------------------------------------------------------------------------------------
# Pictures. Each returns (width, height, body) in pixels.

def spinner_stand():
    body = (rect(10, 150, 100, 22, STEEL_DARK, 5)
            + rect(51, 6, 18, 150, STEEL, 4)
            + line("M60 20 L60 140", STEEL_DARK, 3))
    return 120, 176, body


def spinner_rotor():
    # A long striped paddle with a hub: the stripes show it turning.
    body = (rect(4, 13, 232, 22, RED, 8)
            + ''.join(rect(24 + 36 * k, 13, 16, 22, YELLOW, 0, 0) for k in range(6))
            + rect(4, 13, 232, 22, "none", 8)
            + circle(120, 24, 16, STEEL)
            + circle(120, 24, 5, GUNMETAL, 2))
    return 240, 48, body


def jump_pad(pressed):
    # A red pad on a spring; pressed, the spring is squeezed and the pad glows.
    top = 18 if not pressed else 30
    pad = "#ff8a65" if pressed else RED
    coils = "".join("L%g %g L%g %g " % (50 + 60 * (k % 2), top + 8 + (k + 0.5) * (34 - top + 12) / 4,
                                       50 + 60 * ((k + 1) % 2), top + 8 + (k + 1) * (34 - top + 12) / 4)
                    for k in range(4))
    body = (rect(4, 40, 152, 10, GUNMETAL, 3, 2.5)
            + line("M50 %g %s" % (top + 8, coils), STEEL_DARK, 4)
            + rect(8, top, 144, 10, pad, 5)
            + line("M30 %g L50 %g M70 %g L90 %g M110 %g L130 %g" % ((top + 5,) * 6), YELLOW, 3))
    if pressed:
        body += line("M20 %g L10 %g M80 %g L80 %g M140 %g L150 %g" % (top - 4, top - 14, top - 4, top - 16,
                                                                       top - 4, top - 14), YELLOW, 4)
    return 160, 50, body


def roller():
    # A drum with a rubber tread and spokes, so its spin shows.
    body = (circle(50, 50, 46, "#37474f", 4)
            + circle(50, 50, 36, STEEL, 3)
            + line("M50 16 L50 84 M16 50 L84 50 M26 26 L74 74 M74 26 L26 74", STEEL_DARK, 5)
            + circle(50, 50, 9, YELLOW, 3)
            + ''.join('<rect x="46" y="2" width="8" height="9" fill="#90a4ae" transform="rotate(%d 50 50)"/>'
                      % (a,) for a in range(0, 360, 30)))
    return 100, 100, body


def ball():
    body = (circle(35, 35, 32, "#ef6c00", 3)
            + line("M3 35 L67 35 M35 3 L35 67", INK, 2.5)
            + line("M12 12 Q28 35 12 58 M58 12 Q42 35 58 58", INK, 2.5))
    return 70, 70, body


def fly_robot():
    # A little drone facing right (+x): two rotors on arms, one eye, a stinger at the front.
    body = (line("M20 22 L40 34 M100 22 L80 34", GUNMETAL, 5)
            + rect(2, 14, 36, 8, STEEL, 4, 2)
            + rect(82, 14, 36, 8, STEEL, 4, 2)
            + path("M30 36 Q60 24 92 36 L96 60 Q60 76 26 60 Z", "#26a69a")
            + circle(76, 46, 9, "#fff59d", 2.5)
            + circle(78, 46, 4, INK, 0)
            + path("M96 50 L116 54 L96 58 Z", YELLOW, 2)
            + line("M40 66 L36 76 M80 66 L84 76", GUNMETAL, 4))
    return 120, 80, body


def tesla_coil():
    # A copper coil on a base, a steel ring at the top.
    turns = "".join(line("M38 %g Q60 %g 82 %g" % (y, y + 7, y), COPPER_DARK, 3) for y in range(60, 150, 9))
    body = (rect(20, 150, 80, 18, GUNMETAL, 4)
            + rect(40, 56, 40, 96, COPPER, 4)
            + turns
            + rect(56, 30, 8, 28, STEEL, 2, 2)
            + '<ellipse cx="60" cy="26" rx="40" ry="16" fill="%s" %s/>' % (STEEL, outline(3))
            + '<ellipse cx="60" cy="24" rx="22" ry="6" fill="#e6ebf0" stroke="none"/>')
    return 120, 170, body


def cannon():
    # A black barrel pointing left and a little up, on a wooden carriage with a wheel; the fuse at the back.
    barrel = path("M14 26 L150 52 Q172 58 170 80 Q166 100 142 96 L8 58 Z", GUNMETAL)
    body = (path("M70 88 L190 80 L200 118 L80 122 Z", WOOD)
            + barrel
            + rect(4, 22, 16, 40, "#54606c", 5, 3)
            + line("M50 40 L46 62 M100 50 L96 76", "#5d6570", 3)
            + circle(130, 110, 26, WOOD, 4)
            + circle(130, 110, 6, GUNMETAL, 2)
            + line("M130 88 L130 132 M108 110 L152 110", "#6e3f1a", 4)
            + line("M168 62 Q186 52 196 40", "#6e3f1a", 3)
            + circle(198, 37, 5, "#ff7043", 0))
    return 220, 140, body


def washing_machine():
    body = (rect(4, 4, 142, 162, "#f5f7fa", 10, 4)
            + rect(4, 4, 142, 32, "#dfe4ea", 10, 4)
            + circle(30, 20, 8, BLUE, 2.5)
            + rect(60, 14, 60, 12, "#263238", 3, 2)
            + circle(75, 100, 48, "#cfd8dc", 4)
            + circle(75, 100, 36, "#4fc3f7", 3)
            + path("M45 108 Q60 96 75 108 Q90 120 105 106 L105 112 Q90 134 75 124 Q60 112 45 116 Z",
                   "#0288d1", 0)
            + line("M56 84 Q62 76 72 74", "#e1f5fe", 4))
    return 150, 170, body


def explosion_frame(k):
    # A fireball that grows, reddens and turns to smoke over five pictures.
    radius = [20, 36, 50, 58, 62][k]
    fills = [("#fffde7", "#fff176"), ("#fff176", "#ffb300"), ("#ffca28", "#f4511e"), ("#ff7043", "#8d3a1a"),
             ("#9e9e9e", "#616161")][k]
    opacity = [1.0, 1.0, 0.95, 0.85, 0.6][k]
    spikes = []
    for i in range(12):
        a = math.pi * 2 * i / 12 + 0.13 * k
        r_out = radius * (1.25 if i % 2 == 0 else 1.05)
        r_in = radius * 0.8
        b = a + math.pi / 12
        spikes.append("%s%.1f %.1f L%.1f %.1f" % ("M" if i == 0 else "L", 64 + r_out * math.cos(a),
                                                   64 + r_out * math.sin(a), 64 + r_in * math.cos(b),
                                                   64 + r_in * math.sin(b)))
    body = ('<g opacity="%g"><path d="%s Z" fill="%s"/>'
            '<circle cx="64" cy="64" r="%g" fill="%s"/></g>'
            % (opacity, " ".join(spikes), fills[1], radius * 0.7, fills[0]))
    return 128, 128, body


def smoke_frame(k):
    # A grey puff that swells and fades over four pictures.
    grow = [0.6, 0.8, 0.95, 1.0][k]
    opacity = [0.9, 0.75, 0.5, 0.25][k]
    blobs = "".join('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (32 + dx * grow, 32 + dy * grow, r * grow, c)
                    for dx, dy, r, c in [(-10, 4, 14, "#9e9e9e"), (10, 2, 15, "#bdbdbd"), (0, -9, 14, "#e0e0e0"),
                                         (0, 8, 12, "#bdbdbd")])
    return 64, 64, '<g opacity="%g">%s</g>' % (opacity, blobs)


def spark_frame(k):
    # More shapes of the electric spark, like the stun gun's flash.
    bolts = [
        "M6 40 L26 28 L22 38 L44 20 L40 32 L70 14 L48 42 L54 32 L30 50 L34 40 Z",
        "M40 4 L30 28 L40 26 L24 54 L34 50 L22 70 L50 36 L38 40 L52 16 L42 18 Z",
        "M4 60 L20 44 L24 54 L40 30 L44 42 L64 18 L76 20 L52 50 L46 40 L30 64 L26 54 Z",
    ][k]
    return 80, 72, ('<path d="%s" fill="#fff59d" stroke="#29b6f6" stroke-width="4" stroke-linejoin="round"/>'
                    '<path d="M12 12 L20 18 M62 60 L70 66 M8 66 L16 62" stroke="#81d4fa" stroke-width="3" '
                    'stroke-linecap="round"/>' % bolts)


# ---------------------------------------------------------------------------------------------------------
# Templates.

def sprite(name, order=ITEM_ORDER):
    return {"type": "spriteRenderer", "sprite": name, "sortingOrder": order}


def grab(father=None):
    return {"type": "stickPress", "father": father}


def box(w, h, offset=(0, 0), trigger=False, friction=0.6, bounciness=0.0):
    c = {"type": "box", "size": [w, h], "offset": list(offset), "friction": friction}
    if bounciness:
        c["bounciness"] = bounciness
    if trigger:
        c["isTrigger"] = True
    return c


def spinner_template():
    return {
        "name": "vrteska1",
        "children": [
            {"name": "Stand", "components": [
                # Fixed rotation: the paddle's motor pushes back on the stand and would tip it over. 50 kg: a
                # figure (140 kg) falling onto the paddle shoves it about 2 units instead of 4 (at 25 kg);
                # much heavier, the paddle stops dead under the figure and the blow tears its joints.
                {"type": "rigidbody", "mass": 50.0, "angularDrag": 1.0, "fixedRotation": True},
                box(1.0, 0.22, (0, -0.73), friction=0.9),
                box(0.18, 1.5, (0, 0.07)),
                sprite("vrteska1Stand", ITEM_ORDER - 1),
                grab("."),
            ]},
            {"name": "Rotor", "position": [0, 0.72], "components": [
                {"type": "rigidbody", "mass": 3.0, "angularDrag": 0.1},
                box(2.32, 0.22, friction=0.3),
                sprite("vrteska1Rotor"),
                grab("."),
                # The authored motor turns the paddle; `vrteska` only reacts to what it hits.
                {"type": "hinge", "connectedBody": "Stand", "anchor": [0, 0], "useMotor": True,
                 "motorSpeed": -300.0, "maxMotorTorque": 4000.0},
                {"type": "soundSource", "clip": "whackSpinner"},
                {"type": "vrteska", "aSource": "Rotor", "clip": "whackSpinner"},
            ]},
        ],
    }


def jump_pad_template():
    return {
        "name": "skakaonica1",
        "components": [
            {"type": "rigidbody", "mass": 6.0, "angularDrag": 1.0},
            box(1.56, 0.3, (0, -0.09), friction=0.8),
            # The area just above the pad: whatever part of a figure lands there is thrown up.
            box(1.44, 0.3, (0, 0.2), trigger=True),
            sprite("skakaonica1"),
            grab(),
            {"type": "skakaonica"},
        ],
    }


def roller_template():
    return {
        "name": "traka1",
        "components": [
            {"type": "rigidbody", "mass": 4.0, "angularDrag": 0.0},
            {"type": "circle", "radius": 0.48, "friction": 1.0},
            sprite("traka1"),
            grab(),
            {"type": "traka"},
        ],
    }


def ball_template():
    return {
        "name": "basketball1",
        "components": [
            {"type": "rigidbody", "mass": 0.6, "angularDrag": 0.2},
            {"type": "circle", "radius": 0.34, "friction": 0.6, "bounciness": 0.75},
            sprite("basketball1"),
            grab(),
            {"type": "soundSource", "clip": "ballBounce"},
            {"type": "basketball"},
        ],
    }


def fly_robot_template():
    return {
        "name": "flyRobot1",
        # The robot's routine sets this scale (mirrored to face its side) at every change of phase.
        "scale": [0.8, 0.8],
        "components": [
            # Heavy and damped: its per-frame lift of 800 just beats its weight, so it drifts up slowly.
            {"type": "rigidbody", "mass": 75.0, "linearDrag": 1.5, "angularDrag": 3.0},
            box(0.9, 0.5, (0, -0.05)),
            # The sting: figures' parts that fly into the area around the robot.
            box(1.3, 0.9, (0, -0.05), trigger=True),
            sprite("flyRobot1"),
            grab(),
            {"type": "FlyRobot"},
        ],
    }


def tesla_template():
    return {
        "name": "tesla1",
        "components": [
            {"type": "rigidbody", "mass": 15.0, "angularDrag": 1.0},
            box(0.8, 0.18, (0, -0.74), friction=0.9),
            box(0.42, 1.4, (0, 0.05)),
            # The reach of the arcs, around the top of the coil.
            box(2.2, 1.2, (0, 0.45), trigger=True),
            sprite("tesla1"),
            grab(),
            {"type": "soundSource", "clip": "teslaBuzz"},
            {"type": "tesla", "aSource": ".", "clip": "teslaBuzz", "stickClip": ["teslaCry1", "teslaCry2"],
             "struja": "struja"},
        ],
    }


def cannon_template():
    return {
        "name": "cannon1",
        "components": [
            {"type": "rigidbody", "mass": 30.0, "angularDrag": 1.0},
            box(1.7, 0.55, (-0.1, 0.02)),
            box(1.2, 0.5, (0.25, -0.42), friction=0.8),
            sprite("cannon1"),
            grab(),
            {"type": "soundSource", "clip": "cannonShot"},
            {"type": "top", "aSource": ".", "clip": "cannonShot", "clipDeath": ["stickDead1", "stickDead2"],
             "dim": "dim", "explosion": "explosion"},
        ],
    }


def wash_template():
    return {
        "name": "wash1",
        "components": [
            {"type": "rigidbody", "mass": 40.0, "angularDrag": 1.0},
            box(1.46, 1.66, friction=0.7),
            sprite("wash1"),
            grab(),
            {"type": "soundSource", "clip": "washSpin"},
            {"type": "wash", "aSource": ".", "clip": "washSpin", "clipDeath": ["stickDead1", "stickDead2"]},
        ],
    }


def effect_template(name, first, frames, frame_time, rise):
    return {
        "name": name,
        "components": [
            {"type": "spriteRenderer", "sprite": first, "sortingLayer": "front"},
            {"type": "animatedEffect", "frames": frames, "frameTime": frame_time, "rise": rise},
        ],
    }


# ---------------------------------------------------------------------------------------------------------
# Cells.

def cell_picture(width, height, body):
    """The inventory cell: the item on the light tile of the other cells."""
    scale = 108.0 / max(width, height)
    return svg(128, 128, '<rect x="4" y="4" width="120" height="120" rx="16" fill="#e9edf3" stroke="#7d8696" '
                         'stroke-width="4"/><g transform="translate(64 64) scale(%.4f) translate(%g %g)">%s</g>'
               % (scale, -width / 2.0, -height / 2.0, body))


def spinner_cell():
    sw, sh, stand = spinner_stand()
    rw, rh, rotor = spinner_rotor()
    # The paddle across the top of the post, tilted as if turning.
    body = ('<g transform="translate(60 0)">%s</g><g transform="translate(120 66) rotate(-20) translate(%g %g)">%s'
            '</g>' % (stand, -rw / 2.0, -rh / 2.0, rotor))
    return cell_picture(240, 180, body)


def jump_pad_cell():
    # The pad under a big arrow pointing up: what it does, at a glance.
    w, h, pad = jump_pad(False)
    arrow = path("M80 6 L124 54 L98 54 L98 92 L62 92 L62 54 L36 54 Z", YELLOW, 4)
    return cell_picture(160, 150, arrow + '<g transform="translate(0 98)">%s</g>' % pad)


def build(writer):
    """Writes the machines' and effects' pictures, settings, cells and templates."""

    drawings = {
        "vrteska1Stand": spinner_stand(),
        "vrteska1Rotor": spinner_rotor(),
        "skakaonica1": jump_pad(False),
        "skakaonica1Pressed": jump_pad(True),
        "traka1": roller(),
        "basketball1": ball(),
        "flyRobot1": fly_robot(),
        "tesla1": tesla_coil(),
        "cannon1": cannon(),
        "wash1": washing_machine(),
    }
    explosion_frames = ["explosion%d" % (k + 1) for k in range(5)]
    smoke_frames = ["dim%d" % (k + 1) for k in range(4)]
    for k, name in enumerate(explosion_frames):
        drawings[name] = explosion_frame(k)
    for k, name in enumerate(smoke_frames):
        drawings[name] = smoke_frame(k)
    for k in range(3):
        drawings["struja%d" % (k + 2)] = spark_frame(k)

    pictures = {name: svg(w, h, body) for name, (w, h, body) in drawings.items()}
    for name in ["skakaonica1", "traka1", "basketball1", "flyRobot1", "tesla1", "cannon1", "wash1"]:
        pictures["ui_cell_" + name] = cell_picture(*drawings[name])
    pictures["ui_cell_vrteska1"] = spinner_cell()
    pictures["ui_cell_skakaonica1"] = jump_pad_cell()
    settings = {name: {"pixelsPerUnit": SCALE.pixels_per_unit} for name in drawings}
    # Puffs of smoke are drawn larger than their 64 pixels.
    for name in smoke_frames:
        settings[name] = {"pixelsPerUnit": 70}
    # The spark pictures share the stun gun spark's size.
    for k in range(3):
        settings["struja%d" % (k + 2)] = {"pixelsPerUnit": 160}

    templates = [spinner_template(), jump_pad_template(), roller_template(), ball_template(),
                 fly_robot_template(), tesla_template(), cannon_template(), wash_template(),
                 effect_template("explosion", explosion_frames[0], explosion_frames, 0.06, 0.0),
                 effect_template("dim", smoke_frames[0], smoke_frames, 0.25, 0.6)]

    writer.pictures(pictures)
    writer.templates({data["name"]: data for data in templates})
    writer.sprite_settings(settings)


if __name__ == "__main__":
    run_alone(build)
