#!/usr/bin/env python3
"""Writes the figure assets of the game: the figure, zombie, blood and crate templates and their SVG pictures.

    python3 tools/figure_assets.py [ASSETS_DIR]   (tools/assets.py runs it with every other step)

All six figures (three looks and three zombie skins) share one body, built here once, so the body parts sit
at the same child and `childrens` index in every figure: zombie skins are copied part by part. Run it again
after changing the body or a picture; it rewrites assets/templates/{Stick,Stick2,Stick3,zombie1,zombie2,
zombie3,blood,crate}.json, the pictures it owns in assets/sprites/ and their entries in sprites.json.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_writing import PictureScale, run_alone  # noqa: E402
from svg_drawing import svg  # noqa: E402

INK = "#1d1d22"

# ---------------------------------------------------------------------------------------------------------
# The body. World units; the figure's root sits at the hips, its feet reach 1.0 below it and the top of its
# head 1.0 above it. The torso is one piece from the neck to the hips: both legs hold it at two points a
# little apart, so a standing figure's torso keeps upright even when it lands hard. The head and the neck
# (a short piece mostly hidden under the head) hang on the torso each by its own hinge.

HEAD_RADIUS = 0.2
HEAD_CENTRE = (0.0, 0.8)
NECK_SIZE = (0.08, 0.12)
NECK_CENTRE = (0.0, 0.56)
TORSO_SIZE = (0.1, 0.62)
TORSO_CENTRE = (0.0, 0.2)
SHOULDER = (0.0, 0.44)
HIP_JOINT = (0.0, -0.09)
HIP_SPREAD = 0.04  # each hip sits this far beside the middle
ARM_PART = 0.32  # length of the upper arm and of the forearm
LEG_PART = 0.46  # length of the thigh and of the shin
LIMB_WIDTH = 0.1
UPPER_ARM_ANGLE = 25.0  # degrees out from hanging straight down
FOREARM_ANGLE = 20.0  # 5 degrees nearer straight down than the upper arm: there the elbow's stop is
LEG_ANGLE = 10.0

# Masses in kilograms: a figure weighs 140 kg, so that the fixed pushes of the game's blasts, pads, paddles,
# coils and machines throw it a few units instead of out of sight; the parts are close in mass, so a push
# that reaches every part (a blast) hardly strains the joints between them.
MASS = {"head": 12.0, "torso": 24.0, "neck": 8.0, "upperArm": 10.0, "forearm": 8.0, "thigh": 16.0, "shin": 14.0}

# Joints. While the figure stands its motors drive each joint back to this pose (a servo), with at most this
# torque in newton-metres.
MOTOR_TORQUE = 3000.0
# Newtons. Dragging a figure about by any part (up to 15 units per second, as a finger swings and shakes it)
# stays below these by a fifth or more, and so do the pushes of the jump pad, the spinner, the coil, the
# machines and a blast; throwing it at the floor or a wall at 30 units per second goes beyond the hips' or
# knees' limit. The limbs and the head hold the most: dragged by one, it carries the whole body.
BREAK_FORCE = {"neck": 50000.0, "nape": 40000.0, "shoulderL": 48000.0, "shoulderR": 48000.0, "elbowL": 50000.0,
               "elbowR": 50000.0, "hip": 30000.0, "knee": 34000.0}
# Degrees of the connected (inner) part relative to the part that holds the joint.
# The torso's angle is that of the joint's own part turned the other way: an arm kept off the body
# by a limit near 0 on one side (the arms hang out, not across the chest). The elbows bend only outwards
# from their authored pose: hanging, a forearm leans on that stop, so the swing that a landing gives it
# ends the first time it comes back, as the upper arm's does on its shoulder's stop. Free elbows would let
# the forearm swing like a pendulum for many seconds: angular drag acts on a part's turning about its own
# centre, only a quarter of the motion of a bar that swings about a hinge at its end. Both knees bend the same way
# round, so a dead figure buckles to one side and falls instead of squatting on its spread legs.
LIMITS = {"neck": (-40.0, 40.0), "nape": (-15.0, 15.0), "shoulderL": (-5.0, 160.0), "shoulderR": (-160.0, 5.0),
          "elbowL": (0.0, 140.0), "elbowR": (-140.0, 0.0), "hip": (-70.0, 70.0), "knee": (0.0, 110.0)}
FRICTION = 0.5
ARM_DRAG = 1.0  # a little drag on the loose arms; the stops above are what bring them to rest

FIGURE_LAYER = 9  # body parts
BLOOD_DROPS = 5
BLOOD_LAYER = 10  # droplets: layers 9 and 10 do not collide, so blood flies out of a body freely


def rotate(v, degrees):
    c = math.cos(math.radians(degrees))
    s = math.sin(math.radians(degrees))
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def r4(v):
    return [round(v[0], 4), round(v[1], 4)]


def limb_chain(start, angle, length):
    """Centre and far end of a limb hanging from `start`, turned `angle` degrees (counter-clockwise)."""
    down = rotate((0.0, -length), angle)
    centre = add(start, (down[0] / 2, down[1] / 2))
    return centre, add(start, down)


def hinge(connected, anchor, joint, motor):
    h = {
        "type": "hinge",
        "connectedBody": connected,
        "anchor": r4(anchor),
        "breakForce": BREAK_FORCE[joint],
        "useLimits": True,
        "lowerAngle": LIMITS[joint][0],
        "upperAngle": LIMITS[joint][1],
    }
    if motor:
        h.update({"useMotor": True, "motorSpeed": 0.0, "maxMotorTorque": MOTOR_TORQUE})
    return h


def body_part(name, tag, position, rotation, collider, mass, sprite, order, joint=None, frozen=False,
              children=None, angular_drag=0.3):
    components = [{"type": "rigidbody", "mass": mass, "angularDrag": angular_drag, "fixedRotation": frozen}]
    collider = dict(collider)
    collider["friction"] = FRICTION
    components.append(collider)
    components.append({"type": "spriteRenderer", "sprite": sprite, "sortingOrder": order})
    components.append({"type": "stickPress", "father": "."})
    if joint:
        components.append(joint)
        components.append({"type": "JointBrokeDetect"})
    part = {"name": name, "tag": tag, "layer": FIGURE_LAYER, "position": r4(position), "components": components}
    if rotation:
        part["rotation"] = round(rotation, 4)
    if children:
        part["children"] = children
    return part


def accessory(name, position, sprite, order, rotation=0.0, flip=False):
    renderer = {"type": "spriteRenderer", "sprite": sprite, "sortingOrder": order}
    if flip:
        renderer["flipX"] = True
    obj = {"name": name, "active": False, "position": r4(position), "components": [renderer]}
    if rotation:
        obj["rotation"] = rotation
    return obj


def figure(name, look, active=True):
    """A figure template: the root with `stick` and a sound source, and its 11 body parts in fixed order."""
    s = look  # sprite name prefix of the look
    limbs = look if look.startswith("zombie") else "stick"

    health_bar = {
        "name": "HealthBar",
        "position": [-0.28, 0.52],
        "scale": [1.75, 1.0],
        "components": [{"type": "spriteRenderer", "sprite": "healthBar", "sortingLayer": "front"}],
    }
    head = body_part(
        "Head", "glava", HEAD_CENTRE, 0.0, {"type": "circle", "radius": HEAD_RADIUS}, MASS["head"], s + "Head",
        6, hinge("Torso", (0.0, -HEAD_RADIUS), "neck", True),
        children=[
            health_bar,
            accessory("Hat1", (0.0, 0.3), "figureHat1", 8),
            accessory("Hat2", (0.03, 0.19), "figureHat2", 8),
            accessory("Eye", (0.0, 0.03), "figureEye", 7),
        ])
    torso = body_part(
        "Torso", "telo1", TORSO_CENTRE, 0.0, {"type": "box", "size": list(TORSO_SIZE)}, MASS["torso"],
        s + "Torso", 3, children=[accessory("Shell", (0.0, 0.1), "figureShell", 4)])
    neck = body_part(
        "Neck", "telo1", NECK_CENTRE, 0.0, {"type": "box", "size": list(NECK_SIZE)}, MASS["neck"], s + "Neck",
        2, hinge("Torso", (0.0, -NECK_SIZE[1] / 2 + 0.01), "nape", True))

    parts = [head, torso, neck]
    # Arms: 3 and 4 on the left of the screen, 5 and 6 on the right. They hang loose, even while standing.
    for side, sign in (("L", -1.0), ("R", 1.0)):
        upper_angle = sign * UPPER_ARM_ANGLE
        fore_angle = sign * FOREARM_ANGLE
        upper_centre, elbow = limb_chain(SHOULDER, upper_angle, ARM_PART)
        fore_centre, _ = limb_chain(elbow, fore_angle, ARM_PART)
        parts.append(body_part(
            "ArmUpper" + side, "telo1", upper_centre, upper_angle,
            {"type": "box", "size": [LIMB_WIDTH * 0.9, ARM_PART]}, MASS["upperArm"], limbs + "Arm", 1,
            hinge("Torso", (0.0, ARM_PART / 2), "shoulder" + side, False), angular_drag=ARM_DRAG))
        parts.append(body_part(
            "ArmLower" + side, "telo1", fore_centre, fore_angle,
            {"type": "box", "size": [LIMB_WIDTH * 0.9, ARM_PART]}, MASS["forearm"], limbs + "Arm", 1,
            hinge("ArmUpper" + side, (0.0, ARM_PART / 2), "elbow" + side, False), angular_drag=ARM_DRAG))
    # Legs: 7 and 8 on the left, 9 and 10 on the right; the shins (8 and 10) hold the boots.
    for side, sign in (("L", -1.0), ("R", 1.0)):
        angle = sign * LEG_ANGLE
        hip = (HIP_JOINT[0] + sign * HIP_SPREAD, HIP_JOINT[1])
        thigh_centre, knee = limb_chain(hip, angle, LEG_PART)
        shin_centre, _ = limb_chain(knee, angle, LEG_PART)
        boot = accessory("Boot", (sign * 0.03, -0.14), "figureBoot", 1, flip=(sign > 0))
        parts.append(body_part(
            "LegUpper" + side, "telo1", thigh_centre, angle, {"type": "box", "size": [LIMB_WIDTH, LEG_PART]},
            MASS["thigh"], limbs + "Leg", 0, hinge("Torso", (0.0, LEG_PART / 2), "hip", True), frozen=True))
        parts.append(body_part(
            "LegLower" + side, "telo1", shin_centre, angle, {"type": "box", "size": [LIMB_WIDTH, LEG_PART]},
            MASS["shin"], limbs + "Leg", 0, hinge("LegUpper" + side, (0.0, LEG_PART / 2), "knee", True),
            frozen=True, children=[boot]))

    root = {
        "name": name,
        "tag": "stick",
        "components": [
            {
                "type": "stick",
                "childrens": [p["name"] for p in parts],
                "myCopy": name,
                "healthBar": "Head/HealthBar",
            },
            {"type": "soundSource"},
        ],
        "children": parts,
    }
    if not active:
        root["active"] = False
    return root


def blood_template():
    drops = []
    for i in range(BLOOD_DROPS):
        at = rotate((0.0, 0.18), 360.0 / BLOOD_DROPS * i)
        drops.append({
            "name": "Drop%d" % i,
            "layer": BLOOD_LAYER,
            "position": r4(at),
            "scale": [0.35, 0.35],
            "components": [
                {"type": "rigidbody", "mass": 0.5, "linearDrag": 0.3},
                {"type": "circle", "radius": 0.16, "friction": 0.3},
                {"type": "spriteRenderer", "sprite": "bloodDrop", "sortingOrder": 9},
            ],
        })
    return {"name": "blood", "components": [{"type": "blood"}], "children": drops}


def crate_template():
    return {
        "name": "crate",
        "components": [
            {"type": "rigidbody", "mass": 1.0},
            {"type": "box", "size": [0.8, 0.8], "friction": 0.6},
            {"type": "spriteRenderer", "sprite": "crate"},
            {"type": "stickPress", "father": None},
        ],
    }


# ---------------------------------------------------------------------------------------------------------
# Pictures. SVG pixels; 100 pixels are one world unit.

SCALE = PictureScale(100)

def capsule(length_px, width_px, fill, stroke=None):
    """A limb: a rounded bar whose round ends overlap the next part at the joints."""
    total = length_px + width_px
    if stroke:
        inset = 0.9
        body = ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="1.8"/>'
                % (inset, inset, width_px - 2 * inset, total - 2 * inset, width_px / 2 - inset, fill, stroke))
    else:
        body = '<rect x="0" y="0" width="%g" height="%g" rx="%g" fill="%s"/>' % (width_px, total, width_px / 2,
                                                                             fill)
    return svg(width_px, total, body)


FACE = ('<circle cx="19" cy="24" r="2.4" fill="{ink}"/><circle cx="33" cy="24" r="2.4" fill="{ink}"/>'
        '<path d="M18.5 31.5 Q26 37.5 33.5 31.5" fill="none" stroke="{ink}" stroke-width="2.2" '
        'stroke-linecap="round"/>').format(ink=INK)


def head(skin, behind="", front="", face=FACE):
    return svg(52, 52, behind + '<circle cx="26" cy="26" r="20" fill="%s" stroke="%s" stroke-width="3"/>'
               % (skin, INK) + face + front)


def heads():
    x_eyes = ('<path d="M15.5 20.5 L21.5 26.5 M21.5 20.5 L15.5 26.5 M30.5 20.5 L36.5 26.5 M36.5 20.5 L30.5 26.5"'
              ' stroke="%s" stroke-width="2.4" stroke-linecap="round"/>' % INK)
    teeth_mouth = ('<path d="M16 33 L36 33 L34 37 L31 34.5 L28 37.5 L25 34.5 L22 37.5 L19 34.5 Z" fill="#f4f1e1"'
                   ' stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>' % INK)
    stitches = ('<path d="M28 9 L35 15 M29.5 13.5 L32.5 10 M32 16.5 L35 13" stroke="%s" stroke-width="1.4" '
                'stroke-linecap="round"/>' % INK)
    hollow_eyes = ('<circle cx="19" cy="23" r="4.6" fill="#f7f3e8" stroke="%s" stroke-width="1.6"/>'
                   '<circle cx="19" cy="23.5" r="1.9" fill="#c62828"/>'
                   '<circle cx="33" cy="24" r="3.2" fill="#f7f3e8" stroke="%s" stroke-width="1.6"/>'
                   '<circle cx="33" cy="24.5" r="1.4" fill="#c62828"/>' % (INK, INK))
    droop_mouth = ('<path d="M19 33 Q26 29.5 33 33 Q31 41 25 40 Q20 39 19 33 Z" fill="#3a1f2b" stroke="%s" '
                   'stroke-width="1.6"/>' % INK)
    strands = ('<path d="M14 12 Q12 5 16 3 M22 7 Q22 1 25 0.5 M31 7.5 Q34 2 37 3" fill="none" stroke="%s" '
               'stroke-width="1.6" stroke-linecap="round"/>' % INK)
    brain = ('<path d="M10.5 17 Q9 7 18 6 Q22 1.5 27 4.5 Q33 1.5 37 6 Q44 8 41.5 17 Q26 12 10.5 17 Z" '
             'fill="#f48fb1" stroke="%s" stroke-width="1.8"/>'
             '<path d="M17 10 Q20 13 23 9.5 M27 8 Q29 12 32 9 M34 12 Q36 14 38 12" fill="none" stroke="#ad1457" '
             'stroke-width="1.3" stroke-linecap="round"/>' % INK)
    yellow_eyes = ('<circle cx="19" cy="25" r="3.6" fill="#ffeb3b" stroke="%s" stroke-width="1.4"/>'
                   '<circle cx="19" cy="25" r="1.3" fill="#b71c1c"/>'
                   '<circle cx="33" cy="25" r="3.6" fill="#ffeb3b" stroke="%s" stroke-width="1.4"/>'
                   '<circle cx="33" cy="25" r="1.3" fill="#b71c1c"/>' % (INK, INK))
    frown = ('<path d="M19 36 Q26 31 33 36" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round"/>'
             % INK)
    spiky_hair = ('<path d="M6.5 25 C5 9 17 4.5 26 5 C36 4.5 47 9 45.5 25 L42 18 L38.5 21.5 L35 14.5 L30.5 20 '
                  'L26 13 L21.5 20 L17 14.5 L13.5 21.5 L10 18 Z" fill="#6b3e1f" stroke="%s" stroke-width="1.8" '
                  'stroke-linejoin="round"/>' % INK)
    long_hair_back = ('<path d="M5 26 C3 6 49 6 47 26 L49 48 Q43 51 39 44 L13 44 Q9 51 3 48 Z" fill="#f2c14e" '
                      'stroke="%s" stroke-width="1.8" stroke-linejoin="round"/>' % INK)
    fringe_and_bow = ('<path d="M7.5 21 C9 8 22 4.5 30 6.5 C38 8 44 13 44.5 21 C38 14 30 12.5 22 15 C16 16.5 11 '
                      '18.5 7.5 21 Z" fill="#f2c14e" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>'
                      '<path d="M37 7 L46 2 L46 12 Z M37 7 L46.5 14 L39.5 15.5 Z" fill="#e91e63" stroke="%s" '
                      'stroke-width="1.4" stroke-linejoin="round"/><circle cx="37.5" cy="7.5" r="2.4" '
                      'fill="#e91e63" stroke="%s" stroke-width="1.4"/>' % (INK, INK, INK))
    lashes_face = ('<circle cx="19" cy="25" r="2.4" fill="{ink}"/><circle cx="33" cy="25" r="2.4" fill="{ink}"/>'
                   '<path d="M16 21.5 L15 20 M19 21 L19 19.3 M30 21.5 L29.5 20 M33 21 L33 19.3 M36 21.5 L37 20" '
                   'stroke="{ink}" stroke-width="1.2" stroke-linecap="round"/>'
                   '<path d="M19.5 32 Q26 37.5 32.5 32" fill="none" stroke="#c2185b" stroke-width="2.4" '
                   'stroke-linecap="round"/>').format(ink=INK)
    return {
        "stickHead": head("#ffffff"),
        "stick2Head": head("#f6d7b0", front=spiky_hair),
        "stick3Head": head("#f9dcc4", behind=long_hair_back, front=fringe_and_bow, face=lashes_face),
        "zombie1Head": head("#8bc34a", front=stitches, face=x_eyes + teeth_mouth),
        "zombie2Head": head("#a7b6c2", front=strands, face=hollow_eyes + droop_mouth),
        "zombie3Head": head("#b39ddb", front=brain, face=yellow_eyes + frown),
    }


def torsos():
    """The torso from the neck to the hips (0.62 units tall, centred): shirt and trousers or a dress."""

    def clothes(width, top, bottom, extra=""):
        return svg(width, 72, top + bottom + extra)

    def shirt(fill, cx, width_top, width_bottom, bottom_y):
        return ('<path d="M%g 4 Q%g 2 %g 2 L%g 2 Q%g 2 %g 4 L%g %g L%g %g Z" fill="%s" stroke="%s" '
                'stroke-width="2" stroke-linejoin="round"/>'
                % (cx - width_top / 2, cx - width_top / 2, cx - width_top / 2 + 3, cx + width_top / 2 - 3,
                   cx + width_top / 2, cx + width_top / 2, cx + width_bottom / 2, bottom_y, cx - width_bottom / 2,
                   bottom_y, fill, INK))

    def torn_shirt(fill, skin, patch):
        # Jagged hem, a rip showing the skin beneath.
        return ('<path d="M5 4 Q5 2 8 2 L26 2 Q29 2 29 4 L30 42 L27 46 L24 41 L20 46 L17 40 L13 46 L10 41 L7 46 '
                'L4 42 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/><path d="%s" '
                'fill="%s" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>' % (fill, INK, patch, skin, INK))

    def ragged_shorts(fill, hem):
        return ('<path d="M5 41 L29 41 L29 %s Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                % (hem, fill, INK))

    neckline = '<path d="M12 2.5 Q17 8 22 2.5" fill="none" stroke="%s" stroke-width="1.6"/>' % INK
    jeans = ('<rect x="5" y="40" width="24" height="30" rx="3" fill="#24407a" stroke="%s" stroke-width="2"/>'
             '<path d="M17 50 L17 69" stroke="#16294f" stroke-width="1.5"/>'
             '<rect x="5" y="40" width="24" height="5" fill="#5d4037" stroke="%s" stroke-width="1.6"/>'
             '<rect x="14.5" y="40.5" width="5" height="4" fill="#ffca28"/>' % (INK, INK))
    skirt = ('<path d="M13 38 L33 38 L45 70 L1 70 Z" fill="#b82e2e" stroke="%s" stroke-width="2" '
             'stroke-linejoin="round"/>' % INK
             + "".join('<circle cx="%g" cy="%g" r="2" fill="#fff"/>' % p
                       for p in ((17, 48), (28, 45), (12, 61), (23, 58), (34, 62), (29, 53))))
    collar = '<path d="M17 2.5 Q23 10 29 2.5" fill="#f9dcc4" stroke="%s" stroke-width="1.6"/>' % INK
    return {
        "stickTorso": capsule(62, 10, INK),
        "stick2Torso": clothes(34, shirt("#2f6fd6", 17, 28, 24, 43), jeans, neckline),
        "stick3Torso": clothes(46, shirt("#d63a3a", 23, 22, 18, 42), skirt, collar),
        "zombie1Torso": clothes(34, ragged_shorts("#5d4037", "66 L25 70 L22 65 L18 70 L15 65 L11 70 L8 65 L5 69"),
                                torn_shirt("#8d6e63", "#8bc34a", "M10 14 L16 11 L19 18 L14 24 L11 20 Z")),
        "zombie2Torso": clothes(34, ragged_shorts("#37474f", "68 L24 65 L20 70 L16 65 L11 69 L7 65 L5 67"),
                                torn_shirt("#6a4c93", "#a7b6c2", "M18 20 L24 17 L25 27 L20 30 Z")),
        "zombie3Torso": clothes(34, ragged_shorts("#6d4c41", "64 L24 70 L21 64 L16 70 L12 64 L5 68"),
                                torn_shirt("#455a64", "#b39ddb", "M9 26 L15 22 L17 30 L12 34 Z M20 9 L25 8 L24 14 Z")),
    }


def necks():
    pictures = {look + "Neck": capsule(12, 8, INK) for look in ("stick", "stick2", "stick3")}
    for look, skin in (("zombie1", "#8bc34a"), ("zombie2", "#a7b6c2"), ("zombie3", "#b39ddb")):
        pictures[look + "Neck"] = capsule(12, 9, skin, INK)
    return pictures


def limbs():
    arm_px = SCALE.pixels(ARM_PART)
    leg_px = SCALE.pixels(LEG_PART)
    pictures = {"stickArm": capsule(arm_px, 9, INK), "stickLeg": capsule(leg_px, 10, INK)}
    for look, skin in (("zombie1", "#8bc34a"), ("zombie2", "#a7b6c2"), ("zombie3", "#b39ddb")):
        pictures[look + "Arm"] = capsule(arm_px, 10, skin, INK)
        pictures[look + "Leg"] = capsule(leg_px, 11, skin, INK)
    return pictures


def accessories():
    return {
        "figureHat1": svg(46, 36, '<rect x="11" y="1" width="24" height="29" rx="2" fill="#212121" stroke="%s" '
                          'stroke-width="2"/><rect x="11" y="21" width="24" height="5" fill="#c62828"/>'
                          '<rect x="1" y="29" width="44" height="6" rx="3" fill="#212121" stroke="%s" '
                          'stroke-width="2"/>' % (INK, INK)),
        "figureHat2": svg(50, 24, '<path d="M5 21 C5 5 35 3 37 19 L49 19 Q49 23 45 23 L5 23 Z" fill="#e53935" '
                          'stroke="%s" stroke-width="2" stroke-linejoin="round"/><circle cx="21" cy="6" r="2" '
                          'fill="#b71c1c"/>' % INK),
        "figureEye": svg(40, 14, '<rect x="2" y="2" width="15" height="10" rx="4" fill="#111" stroke="%s" '
                         'stroke-width="1.5"/><rect x="23" y="2" width="15" height="10" rx="4" fill="#111" '
                         'stroke="%s" stroke-width="1.5"/><path d="M17 5 Q20 3 23 5" fill="none" stroke="%s" '
                         'stroke-width="2"/><rect x="5" y="4" width="4" height="2" rx="1" fill="#9e9e9e"/>'
                         '<rect x="26" y="4" width="4" height="2" rx="1" fill="#9e9e9e"/>' % (INK, INK, INK)),
        "figureBoot": svg(26, 20, '<path d="M9 1 L20 1 L20 12 L25 14 L25 19 L1 19 L1 14 Q1 11 9 11 Z" '
                          'fill="#795548" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                          '<rect x="1" y="16" width="24" height="3" fill="%s"/>' % (INK, INK)),
        "figureShell": svg(42, 50, '<ellipse cx="21" cy="25" rx="19" ry="23" fill="#558b2f" stroke="%s" '
                           'stroke-width="2.5"/><path d="M21 9 L29 15 L29 25 L21 31 L13 25 L13 15 Z M21 31 L21 '
                           '46 M13 25 L4 31 M29 25 L38 31 M13 15 L5 11 M29 15 L37 11 M21 9 L21 3" fill="#8bc34a" '
                           'stroke="#33691e" stroke-width="2" stroke-linejoin="round"/>' % INK),
    }


def other_pictures():
    planks = "".join('<rect x="6" y="%g" width="68" height="15" fill="#c68642" stroke="#8b5a2b" '
                     'stroke-width="1.5"/>' % y for y in (7, 24.5, 41, 57.5))
    return {
        "healthBar": svg(32, 6, '<rect x="0.5" y="0.5" width="31" height="5" rx="1" fill="#3fbf3f" stroke="%s" '
                         'stroke-width="1"/>' % INK),
        "bloodDrop": svg(32, 32, '<circle cx="16" cy="16" r="15" fill="#b0101e"/><ellipse cx="11" cy="10" '
                         'rx="4" ry="3" fill="#e24a5a"/>'),
        "crate": svg(80, 80, '<rect x="1.5" y="1.5" width="77" height="77" rx="3" fill="#a0632e" stroke="%s" '
                     'stroke-width="3"/>%s<path d="M8 8 L72 72 M72 8 L8 72" stroke="#8b5a2b" stroke-width="7" '
                     'stroke-linecap="round"/><rect x="1.5" y="1.5" width="77" height="77" rx="3" fill="none" '
                     'stroke="%s" stroke-width="3"/>' % (INK, planks, INK)),
    }


# Pictures whose pivot is not their centre.
SPRITE_SETTINGS = {"healthBar": {"pivot": [0.0, 0.5]}}


def build(writer):
    """Writes the figures' pictures, their settings and the templates."""
    for group in (heads(), torsos(), necks(), limbs(), accessories(), other_pictures()):
        writer.pictures(group)
    writer.sprite_settings(SPRITE_SETTINGS)
    writer.templates({
        "Stick": figure("Stick", "stick"),
        "Stick2": figure("Stick2", "stick2"),
        "Stick3": figure("Stick3", "stick3"),
        # Zombie skins are only read (their sprites are copied), so they rest inactive.
        "zombie1": figure("zombie1", "zombie1", active=False),
        "zombie2": figure("zombie2", "zombie2", active=False),
        "zombie3": figure("zombie3", "zombie3", active=False),
        "blood": blood_template(),
        "crate": crate_template(),
    })


if __name__ == "__main__":
    run_alone(build)
