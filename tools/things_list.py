#!/usr/bin/env python3
"""Writes the things list of the game scene from the inventory table and the names in assets/things.txt.

    python3 tools/things_list.py [--check] [ASSETS_DIR]

tools/assets.py runs it as one of its steps (`build`), after the inventory's cells.

The list is the window Canvas/invList of scenes/SampleScene.json, which the toolbar's list button opens: its
one child, thingsRows, is the content that a finger scrolls (the scrollList behaviour on invList), and its
rows are written here, one line a row. First what the buttons named in things.txt do (each with the button's
own picture), then a heading for each page of inventory.txt and every item of that page in the order of its
cells (row by row), each with its cell's picture and the name things.txt gives it, three to a line. Every
other byte of the scene is left alone. With --check it writes nothing and fails when the scene differs.
It fails on an item of the table without a name, a name without an item, a page without a heading, or a
button that is not in the scene.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import inventory_cells  # noqa: E402
from asset_writing import (SCENE, TableError, children_span, edit_scene, indent_of, object_span,  # noqa: E402
                           scene_tool_main, table_lines, whole, with_children_array)

NAMES = "things.txt"
WINDOW = "invList"
CONTENT = "thingsRows"

# The rows, in reference pixels of the 1080-high canvas, inside the list's window, which is WIDTH wide.
WIDTH = 1060
HEADING_HEIGHT = 64
HEADING_FONT = 34
HEADING_GAP = 12  # above a heading, apart from the row before
ROW_HEIGHT = 76
PICTURE = 64
NAME_FONT = 28
NAME_LEFT = 80  # the name starts right of the picture
ITEM_COLUMNS = 3
# A name wider than its room wraps to two lines; a DejaVu Sans letter is about this fraction of the font size
# wide on the average, enough to tell the two cases apart and start a two-line name higher.
LETTER_WIDTH = 0.55
TEXT_COLOR = [0.1, 0.1, 0.1, 1]
HEADING_COLOR = [0.15, 0.3, 0.55, 1]


def read_names(path):
    """(buttons, pages, items) of the names table: [(object, text)], {page: title}, {template: name}."""
    buttons, pages, items = [], {}, {}
    for where, words in table_lines(path):
        if len(words) < 3 or words[0] not in ("button", "page", "item"):
            raise TableError(f"{where}: expected 'button OBJECT TEXT', 'page N TITLE' or 'item TEMPLATE NAME'")
        kind, key, text = words[0], words[1], " ".join(words[2:])
        if kind == "button":
            buttons.append((key, text, where))
        elif kind == "page":
            if not key.isdigit():
                raise TableError(f"{where}: a page is a whole number")
            pages[int(key)] = text
        else:
            if key in items:
                raise TableError(f"{where}: {key} already has a name")
            items[key] = text
    return buttons, pages, items


def find_named(objects, name):
    """The one object of that name anywhere in the scene's tree."""
    found = []

    def walk(nodes):
        for o in nodes:
            if o.get("name") == name:
                found.append(o)
            walk(o.get("children", []))

    walk(objects)
    if len(found) != 1:
        raise TableError(f"{SCENE}: expected one object named {name}, found {len(found)}")
    return found[0]


def picture_of(node):
    for c in node.get("components", []):
        if c.get("type") == "image" and c.get("sprite"):
            return c["sprite"]
    raise TableError(f"{SCENE}: '{node.get('name')}' has no picture")


def entry(name, x, y, width, picture, text):
    """A row of the list: a picture at its left and the text beside it."""
    room = width - NAME_LEFT
    lines = 2 if len(text) * NAME_FONT * LETTER_WIDTH > room else 1
    text_top = (ROW_HEIGHT - lines * NAME_FONT * 1.2) / 2
    return {
        "name": name,
        "components": [top_left(x, y, width, ROW_HEIGHT)],
        "children": [
            {"name": "picture", "components": [top_left(0, (ROW_HEIGHT - PICTURE) / 2, PICTURE, PICTURE),
                                               {"type": "image", "sprite": picture, "raycastTarget": False}]},
            {"name": "name", "components": [top_left(NAME_LEFT, text_top, room, ROW_HEIGHT - text_top),
                                            {"type": "text", "text": text, "fontSize": NAME_FONT,
                                             "color": TEXT_COLOR}]},
        ],
    }


def top_left(x, y, w, h):
    """A rectangle placed by its top-left corner, x right and y down from its parent's top-left corner."""
    return {"type": "rect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
            "anchoredPosition": [whole(x), whole(-y)], "sizeDelta": [whole(w), whole(h)]}


def rows_of(cells, names, scene):
    """The list's rows, top to bottom, and the content's height."""
    buttons, pages, items = names
    templates = {c["template"] for c in cells}
    stale = sorted(set(items) - templates)
    if stale:
        raise TableError(f"{NAMES}: {stale[0]} has a name but no cell in {inventory_cells.TABLE}")
    rows = []
    y = 0
    for button, text, where in buttons:
        try:
            picture = picture_of(find_named(scene["objects"], button))
        except TableError as e:
            raise TableError(f"{where}: {e}") from None
        rows.append(entry(button + "Help", 0, y, WIDTH, picture, text))
        y += ROW_HEIGHT
    column_width = WIDTH // ITEM_COLUMNS
    for page in sorted({c["page"] for c in cells}):
        if page not in pages:
            raise TableError(f"{NAMES}: page {page} has cells but no heading")
        rows.append({"name": f"page{page}Heading",
                     "components": [top_left(0, y + HEADING_GAP, WIDTH, HEADING_HEIGHT - HEADING_GAP),
                                    {"type": "text", "text": pages[page], "fontSize": HEADING_FONT,
                                     "color": HEADING_COLOR}]})
        y += HEADING_HEIGHT
        on_page = sorted((c for c in cells if c["page"] == page), key=lambda c: (c["row"], c["column"]))
        for i, c in enumerate(on_page):
            if c["template"] not in items:
                raise TableError(f"{c['where']}: {c['template']} has no name in {NAMES}")
            column = i % ITEM_COLUMNS
            rows.append(entry(c["template"] + "Thing", column * column_width, y, column_width, c["picture"],
                              items[c["template"]]))
            if column == ITEM_COLUMNS - 1 or i == len(on_page) - 1:
                y += ROW_HEIGHT
    return rows, y


def generated_scene(text, cells, names):
    """The scene text with the list window's children written from the tables, one line a row."""
    rows, height = rows_of(cells, names, json.loads(text))
    span = children_span(text, WINDOW)
    if span is None:
        text = with_children_array(text, WINDOW)
        span = children_span(text, WINDOW)
    begin, end = span
    outer = " " * (indent_of(text, object_span(text, WINDOW)[1]) + 2)
    content = {"type": "rect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
               "anchoredPosition": [0, 0], "sizeDelta": [0, height]}
    lines = [outer + "    " + json.dumps(r) for r in rows]
    body = ("\n" + outer + "  " + '{"name": "%s", "components": [%s], "children": [\n' % (CONTENT, json.dumps(content))
            + ",\n".join(lines) + "\n" + outer + "  ]}\n" + outer)
    return text[:begin] + body + text[end:]


def scene_with_list(table_path, names_path, text):
    """The scene's text with the things list written from the tables; the rest of it as it was."""
    cells = inventory_cells.read_table(table_path)
    wanted = generated_scene(text, cells, read_names(names_path))
    json.loads(wanted)  # never write a scene that does not parse
    return wanted


def build(writer):
    """The build step: writes the list into the scene (the build's copy, with the cells already in it)."""
    table = writer.path_of(inventory_cells.TABLE)
    names = writer.path_of(NAMES)
    edit_scene(writer, lambda text: scene_with_list(table, names, text))


def main(argv):
    def wanted_scene(assets, text):
        return scene_with_list(os.path.join(assets, inventory_cells.TABLE), os.path.join(assets, NAMES), text)

    return scene_tool_main(argv, "things_list", wanted_scene)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
