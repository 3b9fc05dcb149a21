"""Writing what the asset tools build: pictures, templates, picture settings, sounds and the scene.

Every build step gets one AssetWriter and hands it what it made; the writer puts each file in place under its
output folder, laid out as assets/ is, and writes sprites/sprites.json once at the end from the settings that
the steps gave. It refuses a file or a picture setting that two steps both write, so that no step silently
overwrites another's work (a step that fills in its part of a file another step wrote edits it instead).
Steps read the authored inputs (the inventory table, the scene) through it too:
from the output folder when this build has written them there, from the checkout's assets/ otherwise.

PictureScale is the one conversion between a picture's SVG pixels and world units.
"""

import json
import os
import sys

# The checkout's assets folder, where a build writes by default.
CHECKOUT_ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
SPRITE_SETTINGS = "sprites/sprites.json"


class AssetError(Exception):
    pass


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
