#!/usr/bin/env python3
"""Writes the inventory cells of the game scene from the table in assets/inventory.txt.

    python3 tools/inventory_cells.py [--check] [ASSETS_DIR]

tools/assets.py runs it as one of its steps (`build`).

Each line of the table is one cell: the template it spawns, its page (1 to 3), row and column in that page's
grid, and its picture (an optional sixth word names the spawn sound; "swish" otherwise). The tool rewrites
the children of the page panels Canvas/inventoryBG/invL1, invL2 and invL3 in scenes/SampleScene.json, one
line a cell, and leaves every other byte of the scene alone. With --check it writes nothing and fails when
the scene differs from the table (a test runs it so). It also fails on a bad table: a slot taken twice, a
cell outside its page panel, a template, picture or sound that does not exist.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_writing import (SCENE, TableError, children_span, edit_scene, indent_of, object_span,  # noqa: E402
                           scene_tool_main, table_lines, whole, with_children_array)

TABLE = "inventory.txt"
PAGES = 3
PANEL_PATH = "Canvas/inventoryBG/invL{}"

# The grid, in reference pixels of the 1920 x 1080 canvas: cells of CELL pixels every PITCH pixels (7 mm and
# more on a 6.4-inch 2340 x 1080 phone, 8 pixels apart), from the
# page panel's top-left corner inset by PADDING. The panels are COLUMNS cells wide.
CELL = 110
PITCH = 118
PADDING = 6
COLUMNS = 4


def read_table(path):
    """The cells of the table, in its order: dicts with template, page, row, column, picture, sound."""
    cells = []
    for where, words in table_lines(path):
        if len(words) not in (5, 6):
            raise TableError(f"{where}: expected 'template page row column picture [sound]'")
        try:
            page, row, column = (int(w) for w in words[1:4])
        except ValueError:
            raise TableError(f"{where}: page, row and column must be whole numbers") from None
        cells.append({"template": words[0], "page": page, "row": row, "column": column,
                      "picture": words[4], "sound": words[5] if len(words) == 6 else "swish", "where": where})
    return cells


def find_object(objects, path):
    node = None
    for name in path.split("/"):
        matches = [o for o in objects if o.get("name") == name]
        if len(matches) != 1:
            raise TableError(f"{SCENE}: no single object at '{path}'")
        node = matches[0]
        objects = node.get("children", [])
    return node


def rect_of(node):
    for c in node.get("components", []):
        if c.get("type") == "rect":
            return c
    raise TableError(f"{SCENE}: '{node.get('name')}' has no rect")


def check_table(cells, exists, scene):
    """Fails on anything that would make a cell unusable or overlap another. `exists(relative path)` says
    whether an asset file is there."""
    taken = {}
    names = set()
    for c in cells:
        where = c["where"]
        if not 1 <= c["page"] <= PAGES:
            raise TableError(f"{where}: page must be 1 to {PAGES}")
        size = rect_of(find_object(scene["objects"], PANEL_PATH.format(c["page"]))).get("sizeDelta", [100, 100])
        rows = int((size[1] - 2 * PADDING) // PITCH)
        if not 0 <= c["column"] < COLUMNS or not 0 <= c["row"] < rows:
            raise TableError(f"{where}: page {c['page']} has rows 0 to {rows - 1} and columns 0 to {COLUMNS - 1}")
        slot = (c["page"], c["row"], c["column"])
        if slot in taken:
            raise TableError(f"{where}: page {slot[0]} row {slot[1]} column {slot[2]} is taken by {taken[slot]}")
        taken[slot] = c["template"]
        if c["template"] in names:
            raise TableError(f"{where}: {c['template']} already has a cell")
        names.add(c["template"])
        for kind, folder, ext in (("template", "templates", "json"), ("picture", "sprites", "svg"),
                                  ("sound", "sounds", "wav")):
            name = c[kind]
            if not exists(f"{folder}/{name}.{ext}"):
                raise TableError(f"{where}: no {kind} {folder}/{name}.{ext}")


def cell_object(c):
    """The scene object of one cell."""
    name = c["template"] + "Cell"
    x = whole(PADDING + PITCH * c["column"] + PITCH / 2)
    y = whole(-(PADDING + PITCH * c["row"] + PITCH / 2))
    return {
        "name": name,
        "components": [
            {"type": "rect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
             "anchoredPosition": [x, y], "sizeDelta": [CELL, CELL]},
            {"type": "image", "sprite": c["picture"]},
            {"type": "button", "behaviour": "createInstance", "operation": "OnClickCreate"},
            {"type": "createInstance", "rec": PANEL_PATH.format(c["page"]) + "/" + name, "row": c["row"],
             "column": c["column"], "category": c["page"], "realItem": c["template"], "swish": c["sound"]},
        ],
    }


def generated_scene(text, cells):
    """The scene text with each page panel's children written from the table, one line a cell."""
    for page in range(PAGES, 0, -1):  # from the end, so earlier offsets stay valid
        panel = f"invL{page}"
        rows = [c for c in cells if c["page"] == page]
        span = children_span(text, panel)
        if span is None:
            if not rows:
                continue  # a panel without cells keeps having no children
            text = with_children_array(text, panel)
            span = children_span(text, panel)
        begin, end = span
        outer = " " * (indent_of(text, object_span(text, panel)[1]) + 2)
        lines = [outer + "  " + json.dumps(cell_object(c)) for c in rows]
        body = ("\n" + ",\n".join(lines) + "\n" + outer) if lines else ""
        text = text[:begin] + body + text[end:]
    return text


def scene_with_cells(table_path, text, exists):
    """The scene's text with the page panels' cells written from the table; the rest of it as it was."""
    cells = read_table(table_path)
    check_table(cells, exists, json.loads(text))
    wanted = generated_scene(text, cells)
    json.loads(wanted)  # never write a scene that does not parse
    return wanted


def build(writer):
    """The build step: writes the cells into the scene (read from the build's copy, or the checkout's)."""
    table = writer.path_of(TABLE)
    edit_scene(writer, lambda text: scene_with_cells(table, text, writer.exists))


def main(argv):
    def wanted_scene(assets, text):
        return scene_with_cells(os.path.join(assets, TABLE), text,
                                lambda relative: os.path.isfile(os.path.join(assets, relative)))

    return scene_tool_main(argv, "inventory_cells", wanted_scene, f" with {TABLE}")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
