"""The ads of the web game on the test network: the banner at the bottom, and an interstitial closed by a tap."""

import math
import os

from devtools import check, log
from game_page import VIEW_H, VIEW_W, by_name, controller, shown

AD_INTERVAL = 50.0  # seconds of play between two interstitials
FRAME = 1 / 60  # a scripted frame's time


def banner(game, out_dir):
    """The test banner shows at the bottom centre of the page once it has loaded."""
    state = game.wait_until(lambda d: shown(d, by_name(d, "TestAdBannerView")), 2.0, "the test banner on screen")
    r = by_name(state, "TestAdBannerView")["screen"]
    check(abs(r["y"] + r["h"] - VIEW_H) < 2 and abs(r["x"] + r["w"] / 2 - VIEW_W / 2) < 2,
          f"expected the test banner at the bottom centre of the {VIEW_W}x{VIEW_H} page, it is at {r}")
    game.b.screenshot(os.path.join(out_dir, "browser-banner.png"))


def play_until_ad_ready(game):
    """Plays the rest of the 50 s that make an interstitial due, as scripted frames (the page's own clock
    would take that long), and returns the seconds it played."""
    fields = controller(game.dump())
    if fields["adReady"]:
        return 0.0
    frames = math.ceil((AD_INTERVAL - fields["adTimer"]) / FRAME) + 2
    for chunk in range(0, frames, 600):
        game.script(f"frames {min(600, frames - chunk)}\n")
    return frames * FRAME


def close_interstitial(game):
    """Closes the test interstitial by a tap when a button has just brought one (one comes due after every
    50 s of play); returns True when there was one."""
    if by_name(game.dump(), "TestAdInterstitial") is None:
        return False
    # The middle of the page in its own pixels, whatever its size (the dump's rectangles are in the game's
    # pixels, three to a page pixel on the phone's screen of the things list's stage).
    width, height = game.b.evaluate("[window.innerWidth, window.innerHeight]")
    game.tap(width / 2, height / 2)
    game.wait_until(lambda d: by_name(d, "TestAdInterstitial") is None, 0.5, "the interstitial to close")
    log("browser: a button brought an interstitial that had come due; a tap closed it")
    return True


def interstitial(game, out_dir):
    """After 50 s of play an inventory button shows the test interstitial; a tap closes it."""
    state = game.dump()
    check(by_name(state, "TestAdInterstitial") is None,
          "an interstitial showed before 50 s of play")
    played = play_until_ad_ready(game)
    log(f"browser: played {played:.1f} s more in scripted frames for an interstitial to be due")
    game.wait_until(lambda d: controller(d)["adReady"], 0.5, "an interstitial due after 50 s of play")

    game.tap_element("page1Button")  # the page shown already: the tap only offers the ad
    state = game.wait_until(lambda d: by_name(d, "TestAdInterstitial") is not None, 0.5,
                            "the test interstitial after tapping an inventory button")
    check(not controller(state)["adReady"], "the shown interstitial is still counted as due")
    cover = by_name(state, "TestAdInterstitialView")
    r = cover["screen"]
    check(r["x"] <= 0 and r["y"] <= 0 and r["w"] >= VIEW_W and r["h"] >= VIEW_H,
          f"expected the interstitial to cover the page, it covers {r}")
    game.b.screenshot(os.path.join(out_dir, "browser-interstitial.png"))

    game.tap(VIEW_W / 2, VIEW_H / 2)
    game.wait_until(lambda d: by_name(d, "TestAdInterstitial") is None, 0.5,
                    "the test interstitial to close when tapped")
    game.b.screenshot(os.path.join(out_dir, "browser-after-interstitial.png"))
