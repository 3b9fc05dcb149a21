#!/usr/bin/env python3
"""The web game in a real browser, played by touch alone.

Builds the game for the browser (tools/build-web.sh), serves it on 127.0.0.1, opens it in headless Chromium
at a phone's landscape size and, through the DevTools protocol, taps "StickCell", drags the figure that falls
with a finger and throws it, and taps the zoom-out button. The game's state is read through the page's
ragbox_dump(), the same JSON as a scripted run's dump. A tall viewport must show the turn-your-phone picture.
Also measures the frame rate in the page and the download size.

A script given to the page (ragbox.html?script=FILE) must leave the same state as the same script run by
the desktop game.

Exits 0 when it passed, 1 when it failed, 77 (skipped) when emscripten, Chromium or python3-websocket is
missing. Usage: browser_test.py SOURCE_DIR OUT_DIR DESKTOP_RAGBOX
"""

import functools
import gzip
import http.server
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import secure_download

SKIP = 77
VIEW_W, VIEW_H = 1280, 720

# python3-websocket is pure Python: Debian's copy serves a Python of another installation too.
DEBIAN_PYTHON_PACKAGES = "/usr/lib/python3/dist-packages"
if os.path.isdir(DEBIAN_PYTHON_PACKAGES) and DEBIAN_PYTHON_PACKAGES not in sys.path:
    sys.path.append(DEBIAN_PYTHON_PACKAGES)


def log(*parts):
    print(*parts, flush=True)


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Fail(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Fail(message)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def serve(directory):
    """Serves the directory on 127.0.0.1 at a free port; returns the server (shut down by the caller)."""
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """Headless Chromium with one page, driven through the DevTools protocol."""

    def __init__(self, chromium, profile, log_path, extra_args=()):
        import websocket  # python3-websocket

        self._log = open(log_path, "w")
        self.process = subprocess.Popen(
            [chromium, "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
             "--disable-gpu-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--autoplay-policy=user-gesture-required", "--remote-debugging-address=127.0.0.1",
             "--remote-debugging-port=0", f"--user-data-dir={profile}", *extra_args, "about:blank"],
            stdout=self._log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.time() + 60
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            check(time.time() < deadline and self.process.poll() is None, "Chromium did not start")
            time.sleep(0.1)
        port = int(open(port_file).read().split()[0])
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10))
        page = next(p for p in pages if p.get("type") == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60, suppress_origin=True)
        self.next_id = 0

    def send(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            reply = json.loads(self.ws.recv())
            if reply.get("id") == self.next_id:
                check("error" not in reply, f"{method}: {reply.get('error')}")
                return reply.get("result", {})

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        check("exceptionDetails" not in result, f"{expression}: {result.get('exceptionDetails')}")
        return result["result"].get("value")

    def viewport(self, width, height):
        # With remote debugging the window's size is not the page's; touches outside the page are dropped.
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=True, screenOrientation={"type": "landscapePrimary" if width >= height
                                                  else "portraitPrimary", "angle": 0})
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 0, "radiusX": 4, "radiusY": 4,
                                                   "force": 1}]
        self.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def screenshot(self, path):
        import base64

        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.ws.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            self._log.close()


class Game:
    """The game in the page: its state, and a finger on it."""

    def __init__(self, browser):
        self.b = browser

    def frames(self):
        # Before the runtime is ready the exported functions exist but cannot run yet.
        return self.b.evaluate("(() => { try { return Module._ragbox_frame_count(); } catch (e) { return 0; } })()")

    def wait_for_frames(self, count, seconds=90):
        deadline = time.time() + seconds
        while self.frames() < count:
            check(time.time() < deadline, f"the game did not reach frame {count}")
            time.sleep(0.1)

    def dump(self):
        return json.loads(self.b.evaluate("Module.UTF8ToString(Module._ragbox_dump())"))

    def wait_game_seconds(self, seconds):
        """Waits until the game has played that much game time (a slow machine plays slower)."""
        start = self.dump()["time"]
        deadline = time.time() + 20 * seconds + 30
        while self.dump()["time"] - start < seconds:
            check(time.time() < deadline, "the game stopped playing")
            time.sleep(0.1)

    def tap(self, x, y):
        self.b.touch("touchStart", x, y)
        time.sleep(0.15)
        self.b.touch("touchEnd")
        time.sleep(0.15)

    def drag(self, points, step_seconds):
        self.b.touch("touchStart", *points[0])
        time.sleep(0.2)
        for p in points[1:]:
            self.b.touch("touchMove", *p)
            time.sleep(step_seconds)
        self.b.touch("touchEnd")


def by_name(dump, name):
    found = [o for o in dump["objects"] if o["name"] == name]
    return found[-1] if found else None


def centre(element):
    r = element["screen"]
    return r["x"] + r["w"] / 2, r["y"] + r["h"] / 2


def to_screen(dump, x, y, width, height):
    cam = dump["camera"]
    ppu = height / (2 * cam["orthographicSize"])
    return width / 2 + (x - cam["x"]) * ppu, height / 2 - (y - cam["y"]) * ppu


def sizes(directory):
    out = {}
    for ext in ("wasm", "js", "data", "html"):
        path = os.path.join(directory, "ragbox." + ext)
        raw = open(path, "rb").read()
        out[ext] = (len(raw), len(gzip.compress(raw, 9)))
    return out


def play(game, out_dir):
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
    path += [(top[0] + 40 * i, top[1] - 4 * i) for i in range(1, 8)]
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
    first, t0 = game.frames(), time.time()
    time.sleep(seconds)
    return (game.frames() - first) / (time.time() - t0)


def frame_rate_with_figures(game, count=50):
    """Spawns `count` figures through the page's script function and measures the frame rate with them."""
    lines = [f"spawn Stick {-8 + 16 * (i % 10) / 9:.2f} {1.5 + 2.5 * (i // 10):.2f}" for i in range(count)]
    script = json.dumps("\n".join(lines) + "\n")
    code = game.b.evaluate(f"Module.ccall('ragbox_script', 'number', ['string'], [{script}])")
    check(code == 0, f"the page refused the script ({code})")
    figures = sum(1 for o in game.dump()["objects"] if o["name"] == "Stick(Clone)")
    check(figures >= count, f"the script spawned {figures} figures, not {count}")
    game.wait_game_seconds(1)
    return frame_rate(game)


def portrait(game, out_dir):
    game.b.viewport(VIEW_H, VIEW_W)
    game.wait_game_seconds(0.5)
    tall = game.dump()
    game.b.screenshot(os.path.join(out_dir, "browser-portrait.png"))
    hint = by_name(tall, "turnPhone")
    check(hint is not None and hint.get("active") and hint.get("sprite", {}).get("visible", True),
          "a tall screen does not show the turn-your-phone picture")
    game.b.viewport(VIEW_W, VIEW_H)


# The script that the page and the desktop game both play; its dump is compared.
SAME_SCRIPT = """seed 7
spawn Stick 2 0
spawn crate -2 1
frames 150
press zoomOutButton
frames 5
dump same.json
"""


def same_as_desktop(browser, port, web_dir, desktop, out_dir):
    """Plays SAME_SCRIPT in a fresh page and in the desktop game; the two dumps must agree."""
    with open(os.path.join(web_dir, "same.txt"), "w") as f:
        f.write(SAME_SCRIPT)
    work = tempfile.mkdtemp(prefix="ragbox-desktop-")
    try:
        with open(os.path.join(work, "same.txt"), "w") as f:
            f.write(SAME_SCRIPT)
        run = subprocess.run([desktop, "--headless", "--size", f"{VIEW_W}x{VIEW_H}", "--platform", "android",
                              "--script", "same.txt"], cwd=work, capture_output=True, text=True, timeout=300)
        check(run.returncode == 0, f"the desktop game refused the script: {run.stderr}")
        with open(os.path.join(work, "same.json")) as f:
            desktop_dump = json.load(f)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    browser.viewport(VIEW_W, VIEW_H)
    browser.send("Page.navigate", url=f"http://127.0.0.1:{port}/ragbox.html?script=same.txt")
    game = Game(browser)
    game.wait_for_frames(1, seconds=300)  # the script's frames run before the first frame of play
    page_dump = json.loads(browser.evaluate("Module.FS.readFile('/same.json', {encoding: 'utf8'})"))
    with open(os.path.join(out_dir, "browser-same.json"), "w") as f:
        json.dump(page_dump, f, indent=1)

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


def main():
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
        log("browser test skipped: " + ", ".join(missing) + " missing (tools/install-deps.sh --web installs them)")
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
        browser.send("Page.navigate", url=f"http://127.0.0.1:{server.server_port}/ragbox.html?seed=1")
        game = Game(browser)
        play(game, out_dir)
        fps = frame_rate(game)
        fps50 = frame_rate_with_figures(game)
        game.b.screenshot(os.path.join(out_dir, "browser-50-figures.png"))
        portrait(game, out_dir)
        log(f"browser: {fps:.1f} frames per second at {VIEW_W}x{VIEW_H}, {fps50:.1f} with 50 more figures")
        same_as_desktop(browser, server.server_port, web_dir, desktop, out_dir)
        secure_download.check_downloads(chromium, web_dir, out_dir, Fail)
        for ext, (raw, packed) in sizes(web_dir).items():
            log(f"browser: ragbox.{ext}: {raw / 1e6:.2f} MB, {packed / 1e6:.2f} MB gzip")
        log("1 passed, 0 failed")
        return 0
    except Fail as e:
        if browser:
            try:
                browser.screenshot(os.path.join(out_dir, "browser-failed.png"))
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
