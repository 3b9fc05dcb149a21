#!/usr/bin/env python3
"""The web game in a real browser, played by touch alone.

Builds the game for the browser (tools/build-web.sh), serves it on 127.0.0.1, opens it in headless Chromium
at a phone's landscape size and, through the DevTools protocol, plays it with one finger: taps "StickCell",
drags the figure that falls and throws it, taps the zoom-out button, then plays the inventory's three pages,
an item of each, a rope, delete-all and a bomb's blast on the cleared floor (touch_play.py), and sees the test
network's banner and interstitial (ads.py). The game's state is read through the page's ragbox_dump(), the
same JSON as a scripted run's dump. Also measures the frame rate in the page and the download size; a tall
viewport must show the turn-your-phone picture, without the ad banner over it.

Scripts given to the page (ragbox.html?script=FILE) must leave the same state as the same scripts run by the
desktop game: a small one to the last digits, one that spawns every item of the inventory object for object
(same_script.py). The page is installable and, visited again with the server stopped, plays from its
service worker's cache (offline.py). No page may report an error or a warning on its console.

Exits 0 when it passed, 1 when it failed, 77 (skipped) when emscripten, Chromium or python3-websocket is
missing. Usage: browser_test.py SOURCE_DIR OUT_DIR DESKTOP_RAGBOX
"""

import gzip
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # run from the checkout: leave no __pycache__ in it

import ads  # noqa: E402 (the helper modules lie beside this file)
import controls  # noqa: E402
import offline  # noqa: E402
import same_script  # noqa: E402
import secure_download  # noqa: E402
import things_list  # noqa: E402
import touch_play  # noqa: E402
from devtools import Browser, Fail, check, find_chromium, log, serve  # noqa: E402
from game_page import VIEW_H, VIEW_W, Game, by_name, centre, controller, shown, to_screen  # noqa: E402

SKIP = 77


def sizes(directory):
    """The download's files by extension: (bytes, bytes gzipped)."""
    out = {}
    for ext in ("wasm", "js", "data", "html"):
        path = os.path.join(directory, "ragbox." + ext)
        raw = open(path, "rb").read()
        out[ext] = (len(raw), len(gzip.compress(raw, 9)))
    return out


def play(game, out_dir):
    """Taps StickCell, throws the figure that falls with a finger, taps zoom out."""
    b = game.b
    game.wait_for_frames(5)
    before = game.dump()
    check(abs(before["camera"]["aspect"] - VIEW_W / VIEW_H) < 0.01,
          f"the game does not fill the page: aspect {before['camera']['aspect']}")
    cell = by_name(before, "StickCell")
    check(cell and "screen" in cell, "no StickCell on screen")

    # Browsers start sound only after a gesture: SDL's audio resumes on the first touch. (Headless Chromium
    # may allow sound from the start; after a touch it must run either way.)
    audio = "(() => { const a = Module.SDL2 && Module.SDL2.audioContext; return a ? a.state : 'none'; })()"
    before_touch = b.evaluate(audio)

    # A tap on the cell spawns a figure, which falls and lands.
    game.tap(*centre(cell))
    after_touch = b.evaluate(audio)
    log(f"browser: sound {before_touch} before the first touch, {after_touch} after it")
    check(after_touch == "running", f"the sound did not start on the first touch ({after_touch})")
    game.wait_game_seconds(3)
    landed = game.dump()
    figure = by_name(landed, "Stick(Clone)")
    check(figure is not None, "tapping StickCell spawned no figure")
    check(figure["behaviours"]["stick"]["stay"], "the figure does not stand")
    head = next(o for o in landed["objects"] if o["parent"] == figure["id"] and o["tag"] == "glava")
    start = (head["x"], head["y"])

    # A finger on the head lifts the figure, swings it and lets go in flight: a throw.
    hx, hy = to_screen(landed, head["x"], head["y"], VIEW_W, VIEW_H)
    path = [(hx, hy)]
    path += [(hx, hy - 12 * i) for i in range(1, 16)]
    top = path[-1]
    # Thrown gently to the left, to land in the open floor in view: the right of the view lies behind the
    # inventory panel, and a hard throw would carry the figure off the left of the view.
    path += [(top[0] - 15 * i, top[1] - 2 * i) for i in range(1, 8)]
    game.drag(path, 0.03)
    game.wait_game_seconds(0.3)
    thrown = game.dump()
    flying = by_name(thrown, "Stick(Clone)")
    check(flying is not None, "the figure is gone")
    moving = [o for o in thrown["objects"] if o["parent"] == flying["id"] and "body" in o]
    speed = max(math.hypot(o["body"]["vx"], o["body"]["vy"]) for o in moving)
    log(f"browser: thrown figure's fastest part moves at {speed:.1f} units/s")
    game.wait_game_seconds(2)
    after = game.dump()
    figure_after = by_name(after, "Stick(Clone)")
    moved_to = next((o for o in after["objects"] if figure_after and o["parent"] == figure_after["id"]
                     and o["tag"] == "glava"), None)
    check(speed > 2.0 or (moved_to and math.hypot(moved_to["x"] - start[0], moved_to["y"] - start[1]) > 1.0),
          "the figure did not follow the finger")

    # A toolbar button: zoom out widens the view.
    zoom_out = by_name(after, "zoomOutButton")
    check(zoom_out and "screen" in zoom_out, "no zoom-out button on screen")
    size_before = after["camera"]["orthographicSize"]
    game.tap(*centre(zoom_out))
    game.wait_game_seconds(0.5)
    zoomed = game.dump()
    check(zoomed["camera"]["orthographicSize"] > size_before, "tapping zoom out did not zoom out")
    b.screenshot(os.path.join(out_dir, "browser.png"))
    with open(os.path.join(out_dir, "browser-dump.json"), "w") as f:
        json.dump(zoomed, f, indent=1)


def frame_rate(game, seconds=3.0):
    """Frames a second that the page plays now."""
    first, t0 = game.frames(), time.time()
    time.sleep(seconds)
    return (game.frames() - first) / (time.time() - t0)


def frame_rate_with_figures(game, count=50):
    """Spawns `count` figures through the page's script function and measures the frame rate with them."""
    lines = [f"spawn Stick {-8 + 16 * (i % 10) / 9:.2f} {1.5 + 2.5 * (i // 10):.2f}" for i in range(count)]
    game.script("\n".join(lines) + "\n")
    figures = sum(1 for o in game.dump()["objects"] if o["name"] == "Stick(Clone)")
    check(figures >= count, f"the script spawned {figures} figures, not {count}")
    game.wait_game_seconds(1)
    return frame_rate(game)


def portrait(game, out_dir):
    """A tall screen shows the turn-your-phone picture; the viewport turns back afterwards."""
    game.b.viewport(VIEW_H, VIEW_W)
    game.wait_game_seconds(0.5)
    tall = game.dump()
    game.b.screenshot(os.path.join(out_dir, "browser-portrait.png"))
    hint = by_name(tall, "turnPhone")
    check(hint is not None and hint.get("active") and hint.get("sprite", {}).get("visible", True),
          "a tall screen does not show the turn-your-phone picture")
    banner = by_name(tall, "TestAdBannerView")
    check(banner is None or not shown(tall, banner), "the ad banner covers the turn-your-phone picture")
    game.b.viewport(VIEW_W, VIEW_H)
    game.wait_game_seconds(0.5)
    turned = game.dump()
    banner = by_name(turned, "TestAdBannerView")
    # A raised view keeps the banner hidden by its own rule (the pinch and the pan moved the camera).
    if controller(turned)["bannerHiden"]:
        log("browser: the view is raised, so the banner stays hidden after the turn as well")
    else:
        check(banner is not None and shown(turned, banner), "the ad banner did not come back once the phone turned")


def main():
    """Builds, serves and plays the web game; returns the exit code."""
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    source, out_dir, desktop = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    chromium = find_chromium()
    missing = [n for n, ok in (("emcc (Debian's emscripten)", shutil.which("emcc")), ("chromium", chromium))
               if not ok]
    try:
        import websocket  # noqa: F401
    except ImportError:
        missing.append("python3-websocket")
    if missing:
        log("browser test skipped: " + ", ".join(missing) + " missing (tools/install-deps.sh installs them)")
        return SKIP

    os.makedirs(out_dir, exist_ok=True)
    web_dir = os.path.join(out_dir, "build")
    t0 = time.time()
    built = subprocess.run([os.path.join(source, "tools", "build-web.sh"), web_dir],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if built.returncode != 0:
        log(built.stdout[-4000:])
        log("browser test: the web build failed")
        return 1
    log(f"browser: web build took {time.time() - t0:.0f} s")

    server = serve(web_dir)
    profile = tempfile.mkdtemp(prefix="ragbox-chromium-")
    browser = None
    try:
        browser = Browser(chromium, profile, os.path.join(out_dir, "chromium.log"))
        browser.send("Page.enable")
        browser.viewport(VIEW_W, VIEW_H)
        browser.navigate(f"http://127.0.0.1:{server.server_port}/ragbox.html?seed=1")
        game = Game(browser)
        play(game, out_dir)
        fps = frame_rate(game)  # the scene with one spawned figure
        ads.banner(game, out_dir)
        ads.interstitial(game, out_dir)  # first: the next one is due only 50 s of play later
        touch_play.play_items(game, source, out_dir)
        controls.play_controls(game, out_dir)
        browser.check_console("while playing by touch")
        fps50 = frame_rate_with_figures(game)
        game.b.screenshot(os.path.join(out_dir, "browser-50-figures.png"))
        portrait(game, out_dir)
        touch_play.delete_all(game, out_dir)
        touch_play.bomb_blast(game, out_dir)  # on the floor that delete-all cleared
        things_list.play(game, out_dir)
        log(f"browser: {fps:.1f} frames per second at {VIEW_W}x{VIEW_H}, {fps50:.1f} with 50 more figures")
        same_script.same_as_desktop(browser, server.server_port, web_dir, desktop, out_dir)
        same_script.every_item(browser, server.server_port, web_dir, source, desktop, out_dir)
        same_script.refused_script(browser, server.server_port, web_dir)
        offline.installable(browser, server.server_port)
        offline.plays_offline(browser, server, server.server_port, out_dir)
        secure_download.check_downloads(chromium, web_dir, out_dir)
        browser.check_console("by the end")
        files = sizes(web_dir)
        for ext, (raw, packed) in files.items():
            log(f"browser: ragbox.{ext}: {raw / 1e6:.2f} MB, {packed / 1e6:.2f} MB gzip")
        log(f"browser: the whole page: {sum(r for r, _ in files.values()) / 1e6:.2f} MB, "
            f"{sum(p for _, p in files.values()) / 1e6:.2f} MB gzip")
        log("1 passed, 0 failed")
        return 0
    except Fail as e:
        if browser:
            try:
                browser.screenshot(os.path.join(out_dir, "browser-failed.png"))
                # The state and the page's record of what the fingers did (a script the desktop game replays).
                with open(os.path.join(out_dir, "browser-failed-dump.json"), "w") as f:
                    f.write(browser.evaluate("Module.UTF8ToString(Module._ragbox_dump())"))
                with open(os.path.join(out_dir, "browser-failed-record.txt"), "w") as f:
                    f.write(browser.evaluate("Module.UTF8ToString(Module._ragbox_record())"))
            except Exception:  # the failure itself matters more than its picture
                pass
        log(f"browser test failed: {e}")
        log("0 passed, 1 failed")
        return 1
    finally:
        if browser:
            browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
