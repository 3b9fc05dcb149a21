#!/usr/bin/python3
"""Packs the game's assets for the web page: what the game reads at start, made small for the download.

    /usr/bin/python3 tools/web_assets.py ASSETS_DIR FONT OUT_DIR

cmake/web.cmake runs it when the page is linked, and the page preloads OUT_DIR as /assets. Only the folders
and files that the game loads go in (sprites/, sounds/, templates/, scenes/, materials.json), and:

- every WAV sound becomes Ogg Vorbis (oggenc, of Debian's vorbis-tools), a seventh of the size or less;
  SDL_mixer decodes it where it plays, and the asset loader reads its length from the file;
- the JSON files lose the indents and spaces that make them readable;
- the font (DejaVu Sans) keeps only the letters of Western European languages (fontTools' subsetter,
  Debian's python3-fonttools), and goes to fonts/, where the renderer looks first.

The committed assets stay as they are: the WAV files are the synthesised originals that the desktop plays
and the asset build writes byte for byte; a lossy encoding is for the download only. The output is the same
bytes on every run with the same encoder (a fixed stream serial number). This is Debian's own python3, with
Debian's fontTools.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

# Vorbis quality, -1 (smallest) to 10: 0 is about 40 kbit/s for the game's 22 kHz mono sounds.
VORBIS_QUALITY = "0"
STREAM_SERIAL = "1"
# Printable ASCII, Latin-1, typographic quotes, dashes and the ellipsis: everything the game writes.
FONT_UNICODES = "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2026"
JSON_FOLDERS = ("templates", "scenes")


def compact_json(source, target):
    with open(source, encoding="utf-8") as f:
        data = json.load(f)
    with open(target, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, separators=(",", ":"))


def encode_ogg(source, target):
    subprocess.run(["oggenc", "--quiet", "-q", VORBIS_QUALITY, "--serial", STREAM_SERIAL, "-o", target, source],
                   check=True)


def subset_font(source, target):
    from fontTools import subset

    options = subset.Options()
    options.drop_tables += ["FFTM"]
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(FONT_UNICODES))
    subsetter.subset(font)
    subset.save_font(font, target, options)


def pack(assets, font, out):
    os.makedirs(out)
    for folder in ("sprites", "sounds") + JSON_FOLDERS:
        os.makedirs(os.path.join(out, folder))
    for name in sorted(os.listdir(os.path.join(assets, "sprites"))):
        source = os.path.join(assets, "sprites", name)
        if name.endswith(".json"):
            compact_json(source, os.path.join(out, "sprites", name))
        elif name.endswith(".svg"):
            shutil.copyfile(source, os.path.join(out, "sprites", name))
    for name in sorted(os.listdir(os.path.join(assets, "sounds"))):
        if name.endswith(".wav"):
            encode_ogg(os.path.join(assets, "sounds", name), os.path.join(out, "sounds", name[:-4] + ".ogg"))
    for folder in JSON_FOLDERS:
        for name in sorted(os.listdir(os.path.join(assets, folder))):
            if name.endswith(".json"):
                compact_json(os.path.join(assets, folder, name), os.path.join(out, folder, name))
    compact_json(os.path.join(assets, "materials.json"), os.path.join(out, "materials.json"))
    os.makedirs(os.path.join(out, "fonts"))
    subset_font(font, os.path.join(out, "fonts", "DejaVuSans.ttf"))


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    assets, font, out = (os.path.abspath(a) for a in argv)
    # Built beside the output and put in its place whole, so that a failed run leaves no half of it.
    parent = os.path.dirname(out)
    os.makedirs(parent, exist_ok=True)
    work = tempfile.mkdtemp(prefix=".web-assets-", dir=parent)
    try:
        pack(assets, font, os.path.join(work, "assets"))
        if os.path.isdir(out):
            shutil.rmtree(out)
        os.rename(os.path.join(work, "assets"), out)
    except (OSError, subprocess.CalledProcessError, json.JSONDecodeError) as e:
        print(f"web_assets: {e}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
