"""Writing what the asset tools build: pictures, templates, picture settings, sounds and the scene.

Every build step gets one AssetWriter and hands it what it made; the writer puts each file in place under its
output folder, laid out as assets/ is, and writes sprites/sprites.json once at the end from the settings that
the steps gave. It refuses a file or a picture setting that two steps both write, so that no step silently
overwrites another's work (a step that fills in its part of a file another step wrote edits it instead).
Steps read the authored inputs (the inventory table, the scene) through it too:
from the output folder when this build has written them there, from the checkout's assets/ otherwise.

PictureScale is the one conversion between a picture's SVG pixels and world units.

The steps that write part of the scene from a table (the inventory's cells, the device buttons, the things
list) share the rest: reading a table's lines, walking the scene's JSON text to rewrite one part of it and
leave every other byte alone, and the command line of such a step run on its own.
"""

import json
import os
import sys

# The checkout's assets folder, where a build writes by default.
CHECKOUT_ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
SPRITE_SETTINGS = "sprites/sprites.json"
SCENE = "scenes/SampleScene.json"


class AssetError(Exception):
    pass


class TableError(AssetError):
    """An authored table, or the scene it is written into, that a step cannot build from."""


class PictureScale:
    """How many SVG pixels of a picture make one world unit (sprites.json's pixelsPerUnit; 100 unless given)."""

    def __init__(self, pixels_per_unit):
        self.pixels_per_unit = pixels_per_unit

    def units(self, pixels):
        """A length or coordinate in picture pixels, in world units."""
        return pixels / self.pixels_per_unit

    def pixels(self, units):
        """A length or coordinate in world units, in picture pixels."""
        return units * self.pixels_per_unit


def json_text(data):
    """JSON as every asset file is written: two-space indents and a closing newline."""
    return json.dumps(data, indent=2) + "\n"


class AssetWriter:
    """Writes the files of a build into `out`, reading authored inputs from `source` (both asset folders).

    With keep_other_settings, sprites.json keeps the entries of pictures that this build does not set (a
    single script run on its own); otherwise the file holds exactly the settings the build's steps gave.
    """

    def __init__(self, source, out, keep_other_settings=False):
        self.source = source
        self.out = out
        self.keep_other_settings = keep_other_settings
        self.step = "?"
        self.written = {}  # relative path -> the step that wrote it
        self.settings = {}  # picture name -> its sprites.json entry
        self.settings_by = {}  # picture name -> the step that gave its entry

    # -- inputs

    def path_of(self, relative):
        """The file a step should read: this build's copy when it wrote one, the checkout's otherwise."""
        if relative in self.written:
            return os.path.join(self.out, relative)
        return os.path.join(self.source, relative)

    def exists(self, relative):
        return relative in self.written or os.path.isfile(os.path.join(self.source, relative))

    def read_text(self, relative):
        with open(self.path_of(relative), encoding="utf-8") as f:
            return f.read()

    # -- outputs

    def file(self, relative, data):
        """Writes bytes (or text, as UTF-8) to `relative` under the output folder, once per build."""
        if relative in self.written:
            raise AssetError("%s is written by both %s and %s" % (relative, self.written[relative], self.step))
        if isinstance(data, str):
            data = data.encode("utf-8")
        path = os.path.join(self.out, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        # An unchanged file is left alone, so its time stamp says when its content last changed.
        if not (os.path.isfile(path) and _content(path) == data):
            with open(path, "wb") as f:
                f.write(data)
        self.written[relative] = self.step

    def edit(self, relative, change):
        """Rewrites a text file through `change(text) -> text`: this build's copy when a step has written it
        (so several steps may each fill in their part of the scene, in the order of the steps), the checkout's
        otherwise."""
        text = change(self.read_text(relative))
        earlier = self.written.pop(relative, None)
        self.file(relative, text)
        if earlier is not None:
            self.written[relative] = "%s, then %s" % (earlier, self.step)

    def picture(self, name, svg_text):
        self.file("sprites/%s.svg" % name, svg_text)

    def pictures(self, pictures):
        for name, svg_text in pictures.items():
            self.picture(name, svg_text)

    def template(self, name, data):
        self.file("templates/%s.json" % name, json_text(data))

    def templates(self, templates):
        for name, data in templates.items():
            self.template(name, data)

    def sound(self, name, wav):
        self.file("sounds/%s.wav" % name, wav)

    def sprite_settings(self, settings):
        """Entries of sprites.json by picture name (pixelsPerUnit, pivot)."""
        for name, entry in settings.items():
            if name in self.settings_by:
                raise AssetError("the settings of picture %s are given by both %s and %s"
                                 % (name, self.settings_by[name], self.step))
            self.settings[name] = entry
            self.settings_by[name] = self.step

    def finish(self):
        """Writes sprites.json, sorted by picture name (a step run alone that sets none leaves it alone)."""
        if self.keep_other_settings and not self.settings:
            return
        settings = {}
        path = os.path.join(self.out, SPRITE_SETTINGS)
        if self.keep_other_settings and os.path.isfile(path):
            with open(path, encoding="utf-8") as f:
                settings = json.load(f)
        settings.update(self.settings)
        self.step = "the build"
        self.file(SPRITE_SETTINGS, json_text(dict(sorted(settings.items()))))


def _content(path):
    with open(path, "rb") as f:
        return f.read()


def run_alone(build, argv=None):
    """Runs one build step on its own: `script [ASSETS_DIR]` writes into ASSETS_DIR (the checkout's assets/ by
    default) and keeps the other pictures' entries in its sprites.json."""
    argv = sys.argv[1:] if argv is None else argv
    assets = argv[0] if argv else CHECKOUT_ASSETS
    writer = AssetWriter(assets, assets, keep_other_settings=True)
    writer.step = build.__module__
    build(writer)
    writer.finish()


# -- tables and the scene's text


def table_lines(path):
    """(where, words) for each line of a table that holds words once its "#" comment is cut off; `where` is
    PATH:LINE, for messages."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if words:
                yield f"{path}:{number}", words


def whole(v):
    """A number as the scene writes it: without a fraction when it has none."""
    return int(v) if float(v).is_integer() else v


def tokens(text, start=0):
    """(offset, token) for each bracket, colon, comma and whole string of the JSON text from an offset."""
    i = start
    while i < len(text):
        ch = text[i]
        if ch == '"':
            j = i + 1
            while text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            yield i, text[i:j + 1]
            i = j + 1
            continue
        if ch in "[]{}:,":
            yield i, ch
        i += 1


def closing(text, open_at):
    """The offset of the bracket that closes the one at open_at."""
    depth = 0
    for at, tok in tokens(text, open_at):
        if tok in ("[", "{"):
            depth += 1
        elif tok in ("]", "}"):
            depth -= 1
            if depth == 0:
                return at
    raise TableError(f"{SCENE}: unbalanced brackets")


def object_span_with(text, key, value, what):
    """Start and end offsets of the braces of the one object whose `key` holds the string `value` (`what`
    names that object in the message when there is not exactly one)."""
    found = []
    stack = []
    previous = []
    for at, tok in tokens(text):
        if tok in ("[", "{"):
            stack.append(at)
        elif tok in ("]", "}"):
            stack.pop()
        elif len(previous) == 2 and previous[0][1] == json.dumps(key) and previous[1][1] == ":" \
                and tok == json.dumps(value) and text[stack[-1]] == "{":
            found.append(stack[-1])
        previous = (previous + [(at, tok)])[-2:]
    if len(found) != 1:
        raise TableError(f"{SCENE}: expected one {what}")
    return found[0], closing(text, found[0])


def object_span(text, name):
    """Start and end offsets of the braces of the one object whose "name" is `name`."""
    return object_span_with(text, "name", name, f"object named {name}")


def tokens_within(text, begin, end):
    """(offset, token, depth) for each token from the bracket at `begin` to its closing one at `end`; depth
    counts the brackets open after the token (1 for the keys and values of that object itself)."""
    depth = 0
    for at, tok in tokens(text, begin):
        if at > end:
            break
        if tok in ("[", "{"):
            depth += 1
        elif tok in ("]", "}"):
            depth -= 1
        yield at, tok, depth


def children_span(text, panel_name):
    """Start and end offsets of the inside of the named object's "children" array, or None when it has none."""
    previous = None
    for at, tok, depth in tokens_within(text, *object_span(text, panel_name)):
        if tok == "[" and depth == 2 and previous == '"children"':
            return at + 1, closing(text, at)
        if tok != ":":
            previous = tok
    return None


def with_children_array(text, panel_name):
    """The scene text with an empty "children" array added as the named object's last key."""
    end = object_span(text, panel_name)[1]
    last = text[:end].rstrip()
    indent = " " * (indent_of(text, end) + 2)
    return last + ",\n" + indent + '"children": []' + text[len(last):]


def indent_of(text, offset):
    line_start = text.rfind("\n", 0, offset) + 1
    return len(text[line_start:offset]) - len(text[line_start:offset].lstrip(" "))


def edit_scene(writer, change):
    """A build step's rewrite of the scene through `change(text) -> text`; JSON that does not parse is a
    TableError naming the scene."""
    try:
        writer.edit(SCENE, change)
    except json.JSONDecodeError as e:
        raise TableError(f"{SCENE}: {e}") from None


def scene_tool_main(argv, tool, wanted_scene, stale_against=""):
    """The command line of a step that writes part of the scene, run on its own: `TOOL [--check] [ASSETS_DIR]`
    (the checkout's assets/ by default). `wanted_scene(assets, text)` is the scene's text as the step writes
    it. With --check nothing is written and a scene that differs fails, "out of date" + `stale_against`.
    Returns the exit code."""
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    assets = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    scene_path = os.path.join(assets, SCENE)
    try:
        with open(scene_path, encoding="utf-8") as f:
            text = f.read()
        wanted = wanted_scene(assets, text)
    except (TableError, OSError, json.JSONDecodeError) as e:
        print(f"{tool}: {e}", file=sys.stderr)
        return 1
    if check:
        if wanted != text:
            print(f"{tool}: {scene_path} is out of date{stale_against}; run tools/{tool}.py", file=sys.stderr)
            return 1
        return 0
    if wanted != text:
        with open(scene_path, "w", encoding="utf-8") as f:
            f.write(wanted)
    return 0
