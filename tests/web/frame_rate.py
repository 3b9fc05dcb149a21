#!/usr/bin/env python3
"""Measures the web game's frame rate at a phone's size, by hand (not part of the browser test).

Serves a built page folder on 127.0.0.1, opens it in headless Chromium (WebGL drawn by SwiftShader, as in
the browser test) at a page size and device scale, spawns figures through the page's script function and
measures the frames a second the page plays; each line names the canvas's drawing buffer, the pixels the game
fills each frame. With --count it also counts the WebGL calls of each frame:
draw calls, texture binds and uploads (counting slows the page a little, so it is a separate run).

    taskset -c 0,1 python3 tests/web/frame_rate.py BUILD_WEB_DIR [--size 780x360] [--scale 3]
        [--figures 30] [--seconds 5] [--count] [--screenshot FILE]

`taskset` keeps Chromium on two cores, as a phone has few. Prints one line per measurement.
"""

import argparse
import os
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # run from the checkout: leave no __pycache__ in it

from devtools import Browser, check, find_chromium, log, serve  # noqa: E402
from game_page import Game  # noqa: E402

# Wraps the WebGL calls that cost a frame most, counting each; window.__glCounts holds the totals.
COUNTING = """
(() => {
  const counts = window.__glCounts = {};
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
    for (const name of ['drawArrays', 'drawElements', 'bindTexture', 'texImage2D', 'texSubImage2D',
                        'bufferData', 'bufferSubData', 'useProgram', 'uniform4f', 'uniformMatrix4fv']) {
      const inner = proto[name];
      proto[name] = function (...args) { counts[name] = (counts[name] || 0) + 1; return inner.apply(this, args); };
    }
  }
})();
"""


def spawn_figures(game, count):
    """Spawns `count` figures in rows over the floor through the page's script function."""
    if count <= 0:
        return
    lines = [f"spawn Stick {-8 + 16 * (i % 10) / 9:.2f} {1.5 + 2.5 * (i // 10):.2f}" for i in range(count)]
    game.script("\n".join(lines) + "\n")
    figures = sum(1 for o in game.dump()["objects"] if o["name"] == "Stick(Clone)")
    check(figures >= count, f"the script spawned {figures} figures, not {count}")


def measure(game, seconds, counting):
    """Frames a second over `seconds`; with counting, also the WebGL calls per frame."""
    if counting:
        game.b.evaluate("(() => { for (const k in window.__glCounts) window.__glCounts[k] = 0; })()")
    first, t0 = game.frames(), time.time()
    time.sleep(seconds)
    frames = game.frames() - first
    fps = frames / (time.time() - t0)
    per_frame = {}
    if counting and frames > 0:
        counts = game.b.evaluate("window.__glCounts")
        per_frame = {k: v / frames for k, v in sorted(counts.items())}
    return fps, per_frame


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("web_dir", help="a folder with ragbox.html (tools/build-web.sh's output)")
    parser.add_argument("--size", default="780x360", help="page size in CSS pixels, WxH")
    parser.add_argument("--scale", type=float, default=3.0, help="device pixels per CSS pixel")
    parser.add_argument("--figures", type=int, default=30, help="figures spawned before measuring")
    parser.add_argument("--seconds", type=float, default=5.0, help="how long each measurement lasts")
    parser.add_argument("--count", action="store_true", help="count WebGL calls per frame")
    parser.add_argument("--screenshot", help="a PNG of the page after measuring")
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.split("x"))
    chromium = find_chromium()
    check(chromium is not None, "no Chromium installed")

    server = serve(os.path.abspath(args.web_dir))
    profile = tempfile.mkdtemp(prefix="ragbox-fps-")
    browser = Browser(chromium, profile, os.path.join(profile, "chromium.log"))
    try:
        browser.send("Page.enable")
        if args.count:
            browser.send("Page.addScriptToEvaluateOnNewDocument", source=COUNTING)
        browser.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                     deviceScaleFactor=args.scale, mobile=True,
                     screenOrientation={"type": "landscapePrimary", "angle": 0})
        browser.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        browser.navigate(f"http://127.0.0.1:{server.server_port}/ragbox.html?seed=1")
        game = Game(browser)
        game.wait_for_frames(5)
        game.wait_game_seconds(1)
        # The canvas's drawing buffer: what the game fills each frame (the page may cap it below the device's).
        buffer = game.b.evaluate("(() => { const c = document.getElementById('canvas'); "
                                 "return c.width + 'x' + c.height; })()")
        pixels = f"{width}x{height} CSS px at {args.scale:g} (drawing buffer {buffer})"
        fps, calls = measure(game, args.seconds, args.count)
        log(f"frame_rate: {pixels}, scene alone: {fps:.1f} fps" + "".join(
            f", {k} {v:.1f}" for k, v in calls.items()))
        if args.figures > 0:
            spawn_figures(game, args.figures)
            game.wait_game_seconds(1)
            fps, calls = measure(game, args.seconds, args.count)
            log(f"frame_rate: {pixels}, {args.figures} figures: {fps:.1f} fps" + "".join(
                f", {k} {v:.1f}" for k, v in calls.items()))
        if args.screenshot:
            browser.screenshot(args.screenshot)
        browser.check_console("while measuring")
    finally:
        browser.close()
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
