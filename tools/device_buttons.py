#!/usr/bin/env python3
"""Writes the global devices' buttons and their wiring from the table in assets/devices.txt.

    python3 tools/device_buttons.py [--check] [--root CHECKOUT] [ASSETS_DIR]

Each line of the table is one device: its template, the world controller's handle and button fields, the
operation its button calls, the button's picture, for a switch the controller's picture pair and the flag
that chooses from it, and the fields of the button's handler. The tool writes three things from it and
leaves every other byte alone:

- the device buttons under Canvas in scenes/SampleScene.json, one line a button, in the table's order;
- the world controller's references to them (the "display" component's button fields) in the same scene;
- devices/device_rows.cpp, the rows of the device selection;
- world/device_buttons.cpp, the controller's button fields that every press hides.

With --check it writes nothing and fails when the scene or the rows differ from the table (a test runs it
so). It also fails on a bad table: a device, handle or button named twice, a template, picture or handler
field value that does not exist, a controller field, behaviour, flag, operation or handler field that the
code does not declare, a picture pair without its flag.

Other tools call write(assets, root, check) (it returns the list of files it changed, or raises
TableError) or main(argv).
"""

import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_writing import (SCENE, TableError, edit_scene, indent_of, object_span, object_span_with,  # noqa: E402
                           table_lines, tokens_within)

TABLE = "devices.txt"
ROWS = "devices/device_rows.cpp"
BUTTON_FIELDS = "world/device_buttons.cpp"
CANVAS = "Canvas"
CONTROLLER = "display"
CONTROLLER_HEADER = "world/display.h"
DEFAULT_HANDLER = "buttonGlobalGO"
# The folders whose headers declare the behaviours that a row may name.
SUBSYSTEMS = ("world", "figures", "hazards", "devices")

# Where a device button sits and how big it is, in reference pixels of the canvas: the bottom-left corner.
BUTTON_POSITION = [30, 30]
BUTTON_SIZE = [130, 130]


def read_table(path):
    """The devices of the table, in its order: dicts with the columns by name."""
    rows = []
    for where, words in table_lines(path):
        if len(words) < 7:
            raise TableError(f"{where}: expected 'template handle button operation picture pictures state"
                             " [field=value ...]'")
        fields = []
        for word in words[7:]:
            key, equals, value = word.partition("=")
            if not equals or not key or not value:
                raise TableError(f"{where}: '{word}' is not field=value")
            fields.append((key, value))
        behaviour, dot, operation = words[3].rpartition(".")
        rows.append({"template": words[0], "handle": words[1], "button": words[2],
                     "handler": behaviour if dot else DEFAULT_HANDLER, "operation": operation,
                     "picture": words[4], "pictures": None if words[5] == "-" else words[5],
                     "state": None if words[6] == "-" else words[6], "fields": fields, "where": where})
    if not rows:
        raise TableError(f"{path}: no devices")
    return rows


class Code:
    """What the checkout's C++ declares: behaviours by type name, with their header, class and source."""

    def __init__(self, root):
        self.root = root
        self.behaviours = {}
        for folder in SUBSYSTEMS:
            directory = os.path.join(root, folder)
            for name in sorted(os.listdir(directory)) if os.path.isdir(directory) else []:
                if not name.endswith(".h"):
                    continue
                text = read(os.path.join(directory, name))
                for m in re.finditer(r'class\s+(\w+)\b[^;{]*\{[^}]*?kTypeName\s*=\s*"(\w+)"', text):
                    source = os.path.join(directory, name[:-2] + ".cpp")
                    self.behaviours[m.group(2)] = {"class": m.group(1), "header": f"{folder}/{name}",
                                                   "text": text,
                                                   "source": read(source) if os.path.isfile(source) else ""}

    def behaviour(self, type_name, where):
        if type_name not in self.behaviours:
            raise TableError(f"{where}: no behaviour '{type_name}' in {', '.join(SUBSYSTEMS)}")
        return self.behaviours[type_name]

    def has_member(self, type_name, declaration, field):
        """True when the behaviour's header declares `declaration field` (e.g. a bool flag)."""
        text = self.behaviours[type_name]["text"]
        return re.search(declaration + r"\s+" + re.escape(field) + r"\b\s*[;=]", text) is not None


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


REF = r"engine::Ref<engine::Object>"
SPRITES = r"std::vector<const engine::Sprite\*>"


def check_table(rows, assets, code):
    """Fails on anything that would make a device unusable or two devices share a handle or a button."""
    code.behaviour(CONTROLLER, CONTROLLER_HEADER)
    seen = {"template": {}, "handle": {}, "button": {}}
    for r in rows:
        where = r["where"]
        for column, taken in seen.items():
            if r[column] in taken:
                raise TableError(f"{where}: {column} {r[column]} is already {taken[r[column]]}'s")
            taken[r[column]] = r["template"]
        for kind, folder, ext in (("template", "templates", "json"), ("picture", "sprites", "svg")):
            if not os.path.isfile(os.path.join(assets, folder, f"{r[kind]}.{ext}")):
                raise TableError(f"{where}: no {kind} {folder}/{r[kind]}.{ext}")
        for column in ("handle", "button"):
            if not code.has_member(CONTROLLER, REF, r[column]):
                raise TableError(f"{where}: {CONTROLLER} has no object reference '{r[column]}' ({column})")
        if (r["pictures"] is None) != (r["state"] is None):
            raise TableError(f"{where}: a picture pair needs its state and a state its picture pair")
        if r["pictures"] is not None and not code.has_member(CONTROLLER, SPRITES, r["pictures"]):
            raise TableError(f"{where}: {CONTROLLER} has no picture list '{r['pictures']}'")
        if r["state"] is not None:
            owner, dot, flag = r["state"].partition(".")
            if not dot:
                raise TableError(f"{where}: the state must be behaviour.flag, not '{r['state']}'")
            code.behaviour(owner, where)
            if not code.has_member(owner, "bool", flag):
                raise TableError(f"{where}: {owner} has no flag '{flag}'")
        handler = code.behaviour(r["handler"], where)
        if f'ops.add("{r["operation"]}"' not in handler["source"]:
            raise TableError(f"{where}: {r['handler']} has no operation '{r['operation']}'")
        for key, value in r["fields"]:
            if f'fields.field("{key}"' not in handler["source"]:
                raise TableError(f"{where}: {r['handler']} has no field '{key}'")
            if not any(os.path.isfile(os.path.join(assets, folder, f"{value}.{ext}"))
                       for folder, ext in (("templates", "json"), ("sounds", "wav"), ("sprites", "svg"))):
                raise TableError(f"{where}: no template, sound or picture '{value}' for {key}")


def button_object(r):
    """The scene object of one device button: hidden until its device is pressed."""
    path = f"{CANVAS}/{r['button']}"
    handler = {"type": r["handler"]}
    components = [
        {"type": "rect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": BUTTON_POSITION, "sizeDelta": BUTTON_SIZE},
        {"type": "image", "sprite": r["picture"]},
        {"type": "button", "behaviour": r["handler"], "operation": r["operation"]},
    ]
    if any(key == "audioClip" for key, _ in r["fields"]):
        components.append({"type": "soundSource"})
        handler["aSource"] = path  # the button plays its own sound
    handler.update(r["fields"])
    components.append(handler)
    return {"name": r["button"], "active": False, "components": components}


def is_device_button(node, rows):
    """A Canvas child that the table writes: a row's button, or a button bound to a device handler."""
    handlers = {r["handler"] for r in rows} | {DEFAULT_HANDLER}
    if node.get("name") in {r["button"] for r in rows}:
        return True
    return any(c.get("type") == "button" and c.get("behaviour") in handlers for c in node.get("components", []))


def consecutive(indices, what):
    if not indices:
        raise TableError(f"{SCENE}: no {what} to rewrite")
    if indices != list(range(indices[0], indices[-1] + 1)):
        raise TableError(f"{SCENE}: the {what} are not next to each other")


def with_buttons(text, scene, rows):
    """The scene text with the run of device buttons under Canvas written from the table."""
    canvas = [o for o in scene["objects"] if o.get("name") == CANVAS]
    if len(canvas) != 1:
        raise TableError(f"{SCENE}: expected one top-level object named {CANVAS}")
    children = canvas[0].get("children", [])
    old = [i for i, child in enumerate(children) if is_device_button(child, rows)]
    consecutive(old, f"device buttons under {CANVAS}")
    begin = object_span(text, children[old[0]]["name"])[0]
    end = object_span(text, children[old[-1]]["name"])[1] + 1
    indent = " " * indent_of(text, begin)
    body = (",\n" + indent).join(json.dumps(button_object(r)) for r in rows)
    return text[:begin] + body + text[end:], {children[i]["name"] for i in old}


def with_references(text, rows, old_buttons):
    """The scene text with the controller's button references written from the table, one line each."""
    begin, end = object_span_with(text, "type", CONTROLLER, f"{CONTROLLER} component")
    entries = []  # (key, key offset, value end offset, value) of the component's own keys
    previous = None
    for at, tok, depth in tokens_within(text, begin, end):
        if depth == 1 and previous is not None and previous[1] == ":" and tok.startswith('"'):
            entries[-1] = entries[-1][:2] + (at + len(tok), json.loads(tok))
        elif depth == 1 and tok == ":":
            entries.append((json.loads(previous[1]), previous[0], None, None))
        previous = (at, tok)
    ours = {r["button"] for r in rows} | old_buttons
    wired = [i for i, (key, _, _, value) in enumerate(entries)
             if key in ours or (value or "").removeprefix(CANVAS + "/") in old_buttons]
    consecutive(wired, f"{CONTROLLER} button references")
    first, last = entries[wired[0]], entries[wired[-1]]
    if last[2] is None:
        raise TableError(f"{SCENE}: {CONTROLLER}'s '{last[0]}' is not a path")
    indent = " " * indent_of(text, first[1])
    body = (",\n" + indent).join(f'{json.dumps(r["button"])}: {json.dumps(CANVAS + "/" + r["button"])}'
                                 for r in rows)
    return text[:first[1]] + body + text[last[2]:]


def state_code(r, code):
    if r["state"] is None:
        return "nullptr", None
    owner, _, flag = r["state"].partition(".")
    if owner == CONTROLLER:
        return f"worldFlag<&{CONTROLLER}::{flag}>", None
    behaviour = code.behaviour(owner, r["where"])
    return f"deviceFlag<{behaviour['class']}, &{behaviour['class']}::{flag}>", behaviour["header"]


def rows_source(rows, code):
    """The text of devices/device_rows.cpp."""
    includes = set()
    lines = []
    for r in rows:
        state, header = state_code(r, code)
        if header:
            includes.add(header)
        pictures = f"&{CONTROLLER}::{r['pictures']}" if r["pictures"] else "nullptr"
        lines.append(f'    {{"{r["template"]}(Clone)", &{CONTROLLER}::{r["handle"]}, &{CONTROLLER}::{r["button"]}, '
                     f"{pictures}, {state}}},")
    out = ["// Written by tools/device_buttons.py from assets/devices.txt: edit the table and run the tool.",
           '#include "devices/device_rows.h"', ""]
    out += [f'#include "{h}"' for h in sorted(includes)]
    out += ["", "namespace ragbox", "{", "", "namespace", "{", "",
            "// clang-format off", "constexpr DeviceRow kRows[] = {"]
    out += lines
    out += ["};", "// clang-format on", "", "} // namespace", "",
            "std::span<const DeviceRow> deviceRows()", "{", "    return kRows;", "}", "",
            "} // namespace ragbox", ""]
    return "\n".join(out)


def button_fields_source(rows):
    """The text of world/device_buttons.cpp."""
    out = ["// Written by tools/device_buttons.py from assets/devices.txt: edit the table and run the tool.",
           '#include "world/device_buttons.h"', "", "namespace ragbox", "{", "", "namespace", "{", "",
           "// clang-format off", "constexpr DeviceButtonField kButtons[] = {"]
    out += [f"    &{CONTROLLER}::{r['button']}," for r in rows]
    out += ["};", "// clang-format on", "", "} // namespace", "",
            "std::span<const DeviceButtonField> deviceButtonFields()", "{", "    return kButtons;", "}", "",
            "} // namespace ragbox", ""]
    return "\n".join(out)


def wanted_files(assets, root):
    """{path: (current text, wanted text)} of every file that the table writes."""
    rows = read_table(os.path.join(assets, TABLE))
    code = Code(root)
    check_table(rows, assets, code)
    scene_path = os.path.join(assets, SCENE)
    text = read(scene_path)
    scene = json.loads(text)
    wanted, old_buttons = with_buttons(text, scene, rows)
    wanted = with_references(wanted, rows, old_buttons)
    json.loads(wanted)  # never write a scene that does not parse
    files = {scene_path: (text, wanted)}
    for name, source in ((ROWS, rows_source(rows, code)), (BUTTON_FIELDS, button_fields_source(rows))):
        path = os.path.join(root, name)
        files[path] = (read(path) if os.path.isfile(path) else "", source)
    return files


def write(assets, root, check=False):
    """Writes the scene and the selection rows from the table; returns the paths that were (or, with check,
    would be) changed. Raises TableError, OSError or ValueError on a bad table or scene."""
    changed = []
    for path, (current, wanted) in wanted_files(assets, root).items():
        if current != wanted:
            changed.append(path)
            if not check:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(wanted)
    return changed


def build(writer):
    """The step of tools/assets.py: the device buttons and the controller's references into the scene that
    the build writes, after the inventory's cells. The two C++ sources the table writes are part of the
    game's code, not of assets/: they are written only when the build writes into the checkout itself (a
    build into another folder leaves them to DeviceButtonsMatchTheirTable, which checks them)."""
    root = os.path.dirname(writer.source)
    rows = read_table(writer.path_of(TABLE))
    code = Code(root)
    check_table(rows, writer.source, code)

    def buttons_in(text):
        wanted, old_buttons = with_buttons(text, json.loads(text), rows)
        wanted = with_references(wanted, rows, old_buttons)
        json.loads(wanted)  # never write a scene that does not parse
        return wanted

    edit_scene(writer, buttons_in)
    if os.path.normpath(writer.out) == os.path.normpath(writer.source):
        for name, source in ((ROWS, rows_source(rows, code)), (BUTTON_FIELDS, button_fields_source(rows))):
            path = os.path.join(root, name)
            if not os.path.isfile(path) or read(path) != source:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(source)


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    if "--root" in rest:
        at = rest.index("--root")
        if at + 1 >= len(rest):
            print("device_buttons: --root needs a folder", file=sys.stderr)
            return 1
        root = rest[at + 1]
        del rest[at:at + 2]
    assets = rest[0] if rest else os.path.join(root, "assets")
    try:
        changed = write(assets, root, check)
    except (TableError, OSError, ValueError) as e:
        print(f"device_buttons: {e}", file=sys.stderr)
        return 1
    if check and changed:
        print(f"device_buttons: {', '.join(changed)} out of date with {TABLE}; run tools/device_buttons.py",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
