#!/usr/bin/env python3
"""Builds every generated asset of the game: the templates, pictures (SVG) and sounds (WAV) under assets/,
sprites/sprites.json, the inventory's cells, the device buttons and the things list in the scene (and
the two sources of the device selection that the device table writes, devices/device_rows.cpp and
world/device_buttons.cpp), and the web page's icons.

    python3 tools/assets.py             # writes into the checkout's assets/
    python3 tools/assets.py --out DIR   # writes what it builds into DIR instead, laid out as assets/ is

The authored inputs (assets/inventory.txt, the scene) are always read from the checkout. The build writes
the same bytes on every run, so after `python3 tools/assets.py` the checkout is unchanged unless a tool or an
input changed; the test AssetsMatchTheirBuild builds into a temporary folder and compares.

A step is a function that takes the AssetWriter (tools/asset_writing.py) and hands it what it made. To add
one, import its module and add a line to STEPS: they run in this order, and a step that reads what another
writes (the inventory's cells need the templates, pictures and sounds they name) comes after it.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import blade_assets  # noqa: E402
import control_assets  # noqa: E402
import device_assets  # noqa: E402
import device_buttons  # noqa: E402
import device_sounds  # noqa: E402
import explosive_assets  # noqa: E402
import figure_assets  # noqa: E402
import inventory_cells  # noqa: E402
import item_assets  # noqa: E402
import machine_assets  # noqa: E402
import machine_sounds  # noqa: E402
import synth_sounds  # noqa: E402
import things_list  # noqa: E402
import weapon_assets  # noqa: E402
import web_icons  # noqa: E402
from asset_writing import CHECKOUT_ASSETS, AssetError, AssetWriter  # noqa: E402

# (name, function) in the order they run.
STEPS = [
    ("figures", figure_assets.build),
    ("items", item_assets.build),
    ("weapons", weapon_assets.build),
    ("blades", blade_assets.build),
    ("machines", machine_assets.build),
    ("devices", device_assets.build),
    ("explosives", explosive_assets.build),
    ("figure, weapon and hazard sounds", synth_sounds.build),
    ("device sounds", device_sounds.build),
    ("machine sounds", machine_sounds.build),
    ("time controls, object menu and undo", control_assets.build),
    ("inventory cells", inventory_cells.build),
    ("device buttons", device_buttons.build),
    ("things list", things_list.build),
    ("web icons", web_icons.build),
]


def build(out, source=CHECKOUT_ASSETS, steps=STEPS):
    """Runs every step, writing into `out`; returns the relative paths written, by the step that wrote them."""
    writer = AssetWriter(source, out)
    for name, step in steps:
        writer.step = name
        step(writer)
    writer.finish()
    return writer.written


def main(argv):
    parser = argparse.ArgumentParser(description="Builds the game's generated assets.")
    parser.add_argument("--out", metavar="DIR", help="write into DIR instead of the checkout's assets/")
    parser.add_argument("--list", action="store_true", help="print each file written and the step that wrote it")
    args = parser.parse_args(argv)
    out = os.path.abspath(args.out) if args.out else CHECKOUT_ASSETS
    try:
        written = build(out)
    except (AssetError, OSError, ValueError) as e:  # a bad table is an AssetError too
        print("assets: %s" % e, file=sys.stderr)
        return 1
    if args.list:
        for relative in sorted(written):
            print("%s\t%s" % (relative, written[relative]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
