#!/usr/bin/env python3
"""The web page's icons: a stick figure waving on the game's sky-blue tile, drawn straight into PNG files
(the page's favicon, 32 pixels square, and the installed app's icon, 192), as the build step "web
icons" of tools/assets.py. Drawn with shapes measured in tile units (0 to 1 across the tile); each pixel's
cover comes from its distance to the shape, so the edges are smooth at every size without a rasteriser.
"""

import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_writing import run_alone  # noqa: E402

SIZES = (32, 192)
TILE = (0x8e, 0xc8, 0xf0)  # the sky of the game's backdrop
FLOOR = (0x5d, 0x8a, 0x3c)
INK = (0x1d, 0x1d, 0x22)
FACE = (0xff, 0xff, 0xff)

# The figure in tile units: head circle, then limbs as segments (x0, y0, x1, y1), y growing downwards.
HEAD = (0.5, 0.27, 0.10)
LIMBS = [
    (0.50, 0.37, 0.50, 0.62),  # body
    (0.50, 0.44, 0.30, 0.30),  # waving arm
    (0.50, 0.44, 0.68, 0.56),  # other arm
    (0.50, 0.62, 0.38, 0.82),  # legs
    (0.50, 0.62, 0.62, 0.82),
]
LIMB_HALF_WIDTH = 0.035
FLOOR_TOP = 0.84
CORNER = 0.18  # corner radius of the tile


def segment_distance(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))


def rounded_tile_distance(px, py):
    """Signed distance to the rounded square tile (negative inside)."""
    qx = abs(px - 0.5) - (0.5 - CORNER)
    qy = abs(py - 0.5) - (0.5 - CORNER)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - CORNER


def cover(distance, pixel):
    """How much of a pixel a shape covers, from the signed distance of its centre (tile units)."""
    return max(0.0, min(1.0, 0.5 - distance / pixel))


def blend(under, over, amount):
    return tuple(u + (o - u) * amount for u, o in zip(under, over))


def pixel_colour(px, py, pixel):
    tile = cover(rounded_tile_distance(px, py), pixel)
    if tile <= 0.0:
        return (0, 0, 0, 0)
    colour = blend(TILE, FLOOR, cover(FLOOR_TOP - py, pixel))
    limbs = min(segment_distance(px, py, *limb) for limb in LIMBS) - LIMB_HALF_WIDTH
    colour = blend(colour, INK, cover(limbs, pixel))
    hx, hy, hr = HEAD
    head = math.hypot(px - hx, py - hy) - hr
    colour = blend(colour, INK, cover(head, pixel))
    colour = blend(colour, FACE, cover(head + LIMB_HALF_WIDTH * 0.8, pixel))
    return tuple(int(round(c)) for c in colour) + (int(round(255 * tile)),)


def png(size):
    """A size x size RGBA PNG of the icon, the same bytes on every run."""
    pixel = 1.0 / size
    rows = []
    for y in range(size):
        row = bytearray([0])  # no filter
        for x in range(size):
            row.extend(pixel_colour((x + 0.5) * pixel, (y + 0.5) * pixel, pixel))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


def build(writer):
    """Writes web/icon-N.png under the assets folder (the web build copies them beside the page)."""
    for size in SIZES:
        writer.file("web/icon-%d.png" % size, png(size))


if __name__ == "__main__":
    run_alone(build)
