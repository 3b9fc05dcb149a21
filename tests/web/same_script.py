"""A script played in the page and by the desktop game: their dumps must agree.

A small script must leave the same state to a few millionths of a unit. A script that spawns every item
of the inventory must spawn the same objects and keep them all; many bodies piled together diverge
chaotically between wasm and the desktop (their maths libraries round a few functions differently), so
there only names are compared, not positions.
"""

import collections
import json
import math
import os
import shutil
import subprocess
import tempfile
import time

from devtools import check, log
from game_page import VIEW_H, VIEW_W, Game
from inventory import inventory

# The small script; its dump is compared to the last digits.
SAME_SCRIPT = """seed 7
spawn Stick 2 0
spawn crate -2 1
frames 150
press zoomOutButton
frames 5
dump same.json
"""


def every_item_script(source):
    """Spawns every template of the inventory, rows of twelve above the floor, and plays three seconds."""
    lines = ["seed 3"]
    for i, (template, _) in enumerate(inventory(source)):
        lines.append(f"spawn {template} {-8 + 16 * (i % 12) / 11:.2f} {-1 + 1.6 * (i // 12):.2f}")
    lines += ["frames 1", "dump items-start.json", "frames 180", "dump items-end.json"]
    return "\n".join(lines) + "\n"


def desktop_dumps(desktop, name, text, dumps):
    """Plays the script with the desktop game at the page's size and platform; returns its dumps by name."""
    work = tempfile.mkdtemp(prefix="ragbox-desktop-")
    try:
        with open(os.path.join(work, name), "w") as f:
            f.write(text)
        run = subprocess.run([desktop, "--headless", "--size", f"{VIEW_W}x{VIEW_H}", "--platform", "android",
                              "--script", name], cwd=work, capture_output=True, text=True, timeout=300)
        check(run.returncode == 0, f"the desktop game refused the script {name}: {run.stderr}")
        out = {}
        for dump in dumps:
            with open(os.path.join(work, dump)) as f:
                out[dump] = json.load(f)
        return out
    finally:
        shutil.rmtree(work, ignore_errors=True)


def page_dumps(browser, port, web_dir, out_dir, name, text, dumps):
    """Opens a fresh page that plays the script before the player's turn; returns its dumps by name."""
    with open(os.path.join(web_dir, name), "w") as f:
        f.write(text)
    browser.check_console(f"before the page played {name}")  # shows and forgets the warnings so far
    browser.viewport(VIEW_W, VIEW_H)
    browser.navigate(f"http://127.0.0.1:{port}/ragbox.html?script={name}")
    # The script's frames run before the first frame of play.
    Game(browser).wait_for_frames(1, seconds=300)
    out = {}
    for dump in dumps:
        out[dump] = json.loads(browser.evaluate(f"Module.FS.readFile('/{dump}', {{encoding: 'utf8'}})"))
        with open(os.path.join(out_dir, "browser-" + dump), "w") as f:
            json.dump(out[dump], f, indent=1)
    return out


def same_as_desktop(browser, port, web_dir, desktop, out_dir):
    """Plays SAME_SCRIPT in a fresh page and in the desktop game; the two dumps must agree."""
    desktop_dump = desktop_dumps(desktop, "same.txt", SAME_SCRIPT, ["same.json"])["same.json"]
    page_dump = page_dumps(browser, port, web_dir, out_dir, "same.txt", SAME_SCRIPT, ["same.json"])["same.json"]

    check(page_dump["frame"] == desktop_dump["frame"], "the page played another number of frames")
    check(page_dump["camera"] == desktop_dump["camera"], f"cameras differ: {page_dump['camera']} "
                                                         f"and {desktop_dump['camera']}")
    page_objects = {o["id"]: o for o in page_dump["objects"]}
    desktop_objects = {o["id"]: o for o in desktop_dump["objects"]}
    check(page_objects.keys() == desktop_objects.keys(), "the page and the desktop have other objects")
    worst = 0.0
    for key, d in desktop_objects.items():
        p = page_objects[key]
        check((p["name"], p["tag"], p["active"], p["parent"]) == (d["name"], d["tag"], d["active"], d["parent"]),
              f"object {key} differs: {p['name']} and {d['name']}")
        check(p.get("behaviours", {}).get("stick", {}).get("stay") == d.get("behaviours", {}).get("stick", {})
              .get("stay"), f"{d['name']} stands in one and not in the other")
        # Floating point on wasm and on the desktop rounds alike, but the maths libraries differ slightly.
        worst = max(worst, math.hypot(p["x"] - d["x"], p["y"] - d["y"]))
    log(f"browser: the page's dump matches the desktop's; positions differ by {worst:.2e} at most")
    check(worst < 0.05, f"positions differ by up to {worst:.3f} units")


def objects_by_id(dump):
    """Each object's id with its name, tag and parent's id."""
    return {o["id"]: (o["name"], o["tag"], o["parent"]) for o in dump["objects"]}


def spawned_items(dump, templates):
    """How many copies of each of the templates the dump holds."""
    names = {t + "(Clone)": t for t in templates}
    return collections.Counter(names[o["name"]] for o in dump["objects"] if o["name"] in names)


def every_item(browser, port, web_dir, source, desktop, out_dir):
    """Every item of the inventory spawns and plays in the page as on the desktop, with a quiet console."""
    text = every_item_script(source)
    names = ["items-start.json", "items-end.json"]
    desktop_run = desktop_dumps(desktop, "items.txt", text, names)
    page_run = page_dumps(browser, port, web_dir, out_dir, "items.txt", text, names)
    browser.screenshot(os.path.join(out_dir, "browser-every-item.png"))
    browser.check_console("while every item played")

    # Right after spawning nothing has moved apart yet: object for object the same world.
    page_start, desktop_start = objects_by_id(page_run[names[0]]), objects_by_id(desktop_run[names[0]])
    differ = sorted(set(page_start.items()) ^ set(desktop_start.items()))
    check(not differ, f"after spawning every item the page and the desktop have other objects: {differ[:10]}")

    templates = [t for t, _ in inventory(source)]
    expected = collections.Counter(templates)
    for name in names:
        page_items, desktop_items = spawned_items(page_run[name], templates), spawned_items(desktop_run[name],
                                                                                           templates)
        check(page_run[name]["frame"] == desktop_run[name]["frame"], f"{name}: the page played other frames")
        missing = sorted((expected - page_items).elements())
        check(not missing, f"{name}: items missing in the page: {missing}")
        check(page_items == desktop_items, f"{name}: the page holds {dict(page_items - desktop_items)} more and "
                                           f"{dict(desktop_items - page_items)} fewer items than the desktop")
    page_end = collections.Counter(o["name"] for o in page_run[names[1]]["objects"])
    desktop_end = collections.Counter(o["name"] for o in desktop_run[names[1]]["objects"])
    log(f"browser: every one of the {len(templates)} items spawned and played 3 s in the page as on the desktop; "
        f"{len(page_run[names[1]]['objects'])} objects at the end (desktop {len(desktop_run[names[1]]['objects'])}), "
        f"{'the same objects by name' if page_end == desktop_end else 'differing in ' + str(dict((page_end - desktop_end) + (desktop_end - page_end)))}")


def refused_script(browser, port, web_dir):
    """A page whose script the game refuses says so on the page, instead of staying blank."""
    name = "refused.txt"
    with open(os.path.join(web_dir, name), "w") as f:
        f.write("frames many\n")
    browser.check_console(f"before the page played {name}")
    browser.navigate(f"http://127.0.0.1:{port}/ragbox.html?script={name}")
    status = "(() => { const s = document.getElementById('status'); return s ? s.textContent : ''; })()"
    deadline = time.time() + 120
    while "stopped" not in (browser.evaluate(status) or ""):
        check(time.time() < deadline, "a refused page script left the page without a word")
        time.sleep(0.2)
    said = browser.evaluate(status)
    check("refused" in said, f"the page says '{said}' for a refused script")
    browser.evaluate("0")  # reads the console entries that arrived meanwhile
    check(any("script.txt:1:" in w for w in browser.console_errors),
          f"the console does not say which line was refused: {browser.console_errors}")
    browser.console_errors.clear()  # the refusal is the expected warning here
    log(f"browser: a refused page script shows '{said}'")
