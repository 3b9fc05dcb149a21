"""The page as an installed app: the browser finds it installable (manifest, icons, service worker), and a
second visit with the server stopped still plays, from the service worker's cache."""

import time

from devtools import check, log
from game_page import Game, by_name, centre


def installable(browser, port):
    """The page's manifest and icons make it installable, and its service worker controls the page."""
    browser.navigate(f"http://127.0.0.1:{port}/ragbox.html?seed=1")
    game = Game(browser)
    game.wait_for_frames(5)
    deadline = time.time() + 60
    ready = "navigator.serviceWorker.ready.then((r) => !!r.active).catch(() => false)"
    while not browser.evaluate(ready) or not browser.evaluate("!!navigator.serviceWorker.controller"):
        check(time.time() < deadline, "the service worker never took charge of the page")
        browser.navigate(f"http://127.0.0.1:{port}/ragbox.html?seed=1")  # a page loaded before it is not its
        game.wait_for_frames(5)
        time.sleep(0.5)
    errors = browser.send("Page.getInstallabilityErrors").get("installabilityErrors", [])
    check(not errors, f"the browser would not install the page: {errors}")
    manifest = browser.send("Page.getAppManifest")
    check(not manifest.get("errors"), f"the manifest has errors: {manifest.get('errors')}")
    cached = browser.evaluate("caches.keys().then((k) => k.filter((n) => n.startsWith('ragbox-')))")
    check(len(cached) == 1, f"one cache of this build expected, found {cached}")
    log(f"browser: installable, service worker in charge, cache {cached[0]}")
    return cached[0]


def plays_offline(browser, server, port, out_dir):
    """With the server stopped, the page loads again from the cache and a tap still spawns a figure."""
    server.shutdown()
    server.server_close()
    browser.navigate(f"http://127.0.0.1:{port}/ragbox.html?seed=1")
    game = Game(browser)
    game.wait_for_frames(10, seconds=120)
    before = game.dump()
    cell = by_name(before, "StickCell")
    check(cell and "screen" in cell, "offline: no StickCell on screen")
    figures = sum(1 for o in before["objects"] if o["name"] == "Stick(Clone)")
    game.tap(*centre(cell))
    game.wait_game_seconds(1)
    after = sum(1 for o in game.dump()["objects"] if o["name"] == "Stick(Clone)")
    check(after == figures + 1, f"offline: tapping StickCell made {after - figures} figures, not 1")
    browser.screenshot(f"{out_dir}/browser-offline.png")
    browser.check_console("while playing offline")
    log("browser: the second visit with the server stopped plays from the cache")
