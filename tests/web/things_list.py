"""The things list in the page: the toolbar's list button opens it, it lists every item of the inventory with
its cell's picture and a name, a finger drags it up and down, and its X, which closes it, covers no other
button, here and on a phone's screen (780 x 360 at 3 device pixels a CSS pixel)."""
import os

from ads import close_interstitial
from devtools import check, log
from game_page import VIEW_H, VIEW_W, by_name, children, shown

PHONE = (780, 360, 3)


def list_state(dump):
    """The list's scrolling behaviour (its declared fields) and its rows' objects, by name."""
    window = by_name(dump, "invList")
    check(window is not None and "scrollList" in window.get("behaviours", {}), "the list has no scrollList")
    rows = by_name(dump, "thingsRows")
    check(rows is not None, "the list has no rows")
    return window["behaviours"]["scrollList"], {o["name"]: o for o in children(dump, rows)}


def inside(inner, outer, slack=1.0):
    return (inner["x"] >= outer["x"] - slack and inner["y"] >= outer["y"] - slack
            and inner["x"] + inner["w"] <= outer["x"] + outer["w"] + slack
            and inner["y"] + inner["h"] <= outer["y"] + outer["h"] + slack)


def overlap(a, b):
    return a["x"] < b["x"] + b["w"] and b["x"] < a["x"] + a["w"] and a["y"] < b["y"] + b["h"] and \
        b["y"] < a["y"] + a["h"]


def open_list(game):
    """Taps the list button (closing an interstitial it may bring first); returns the dump with it open."""
    game.tap_element("thingsButton")
    if close_interstitial(game):
        game.tap_element("thingsButton")
    return game.wait_until(lambda d: shown(d, by_name(d, "invList")), 0.5, "the things list to open")


def shown_rows_inside(state):
    """The names of the rows shown now; each must lie wholly inside the list's window."""
    window = by_name(state, "invList")["screen"]
    _, rows = list_state(state)
    names = [n for n, r in rows.items() if shown(state, r)]
    for n in names:
        check(inside(rows[n]["screen"], window), f"the row {n} shows outside the list's window")
    return names


def x_covers_nothing(state, where):
    x = by_name(state, "xButton")
    check(shown(state, x), f"{where}: the list's X is not shown")
    check(inside(x["screen"], by_name(state, "invBG")["screen"]), f"{where}: the X lies outside the list")
    for o in state["objects"]:
        if o["name"] != "xButton" and "button" in o.get("components", []) and "screen" in o and shown(state, o):
            check(not overlap(x["screen"], o["screen"]), f"{where}: the list's X covers {o['name']}")


def check_list(game, out_dir):
    """Opens the list, checks its items, scrolls it by a finger's drag both ways, closes it with its X."""
    state = open_list(game)
    game.b.screenshot(os.path.join(out_dir, "browser-things-list.png"))
    cells = [o for o in state["objects"] if "createInstance" in o.get("behaviours", {})]
    check(len(cells) > 60, f"only {len(cells)} inventory cells")
    scroll, rows = list_state(state)
    for cell in cells:
        item = cell["behaviours"]["createInstance"]["realItem"]
        row = rows.get(f"{item}Thing")
        check(row is not None, f"{item} is not in the things list")
        parts = {o["name"]: o for o in children(state, row)}
        picture, name = parts.get("picture"), parts.get("name")
        check(picture is not None and picture.get("sprite", {}).get("name") == cell["sprite"]["name"],
              f"{item} is listed without its cell's picture")
        check(name is not None and "text" in name["components"], f"{item} is listed without a name")
    check(scroll["offset"] == 0 and "zoomInButtonHelp" in shown_rows_inside(state),
          "the list does not open at its top")
    x_covers_nothing(state, f"at {VIEW_W}x{VIEW_H}")

    window = by_name(state, "invList")["screen"]
    x = window["x"] + window["w"] / 2
    bottom, top = window["y"] + window["h"] - 10, window["y"] + 10
    for direction, points in (("up", [(x, bottom + (top - bottom) * i / 8) for i in range(9)]),
                              ("down", [(x, top + (bottom - top) * i / 8) for i in range(9)])):
        before = game.dump()
        game.drag(points, 0.05)
        after = game.wait_until(lambda d: not list_state(d)[0]["dragging"], 1, "the drag to end")
        moved = list_state(after)[0]["offset"] - list_state(before)[0]["offset"]
        check(moved > 100 if direction == "up" else moved < -100,
              f"a finger's drag {direction} moved the list by {moved:.0f} reference pixels")
        shown_rows_inside(after)
        if direction == "up":
            game.b.screenshot(os.path.join(out_dir, "browser-things-list-scrolled.png"))
    game.tap_element("xButton")
    closed = game.wait_until(lambda d: not shown(d, by_name(d, "invList")), 0.5, "the X to close the list")
    check(not shown(closed, by_name(closed, "invBG")), "the list's panel stays after its X")
    close_interstitial(game)  # the X, an inventory button, offers one that has come due


def check_phone(game, out_dir):
    """At a phone's size the list's X covers no other button, whatever page the inventory shows."""
    w, h, scale = PHONE
    game.b.send("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=scale, mobile=True,
                screenOrientation={"type": "landscapePrimary", "angle": 0})
    try:
        game.wait_game_seconds(0.3)
        for page in ("page2Button", "page3Button", "page1Button"):
            opened = f"press {page}\nframes 1\npress thingsButton\nframes 2"
            game.script(opened)
            if close_interstitial(game):  # the page's button brought one that had come due: again without it
                game.script(opened)
            state = game.dump()
            if by_name(state, "TestAdInterstitial") is not None:
                # An interstitial that came due on the way (the game's time runs as the page plays) is
                # closed first, as open_list does; the X is checked against the buttons below it.
                log(f"browser: an interstitial came due before the list opened after {page}; closed first")
                game.tap(w / 2, h / 2)
                state = game.wait_until(lambda d: by_name(d, "TestAdInterstitial") is None, 0.5,
                                        "the interstitial to close")
                if not shown(state, by_name(state, "invList")):
                    game.script("press thingsButton\nframes 2")
                    state = game.dump()
            check(shown(state, by_name(state, "invList")), f"the list did not open after {page}")
            x_covers_nothing(state, f"at {w}x{h} x {scale} after {page}")
            if page == "page2Button":
                game.b.screenshot(os.path.join(out_dir, "browser-things-list-phone.png"))
            game.script("press xButton\nframes 1")
            close_interstitial(game)
    finally:
        game.b.viewport(VIEW_W, VIEW_H)
        game.wait_game_seconds(0.3)


def play(game, out_dir):
    """The things list by touch in the test's viewport, then its X on a phone's screen."""
    check_list(game, out_dir)
    check_phone(game, out_dir)
    log("browser: the things list lists every item, scrolls by a finger and closes by its X")
