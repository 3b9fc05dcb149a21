"""The player's controls by touch: pause, one step and normal speed from the toolbar; a pinch that zooms and
two fingers that pan; a long press that opens the object menu; undo of delete-all; the game's record."""

import math
import os
import time

from devtools import check, log
from game_page import by_name, centre, shown, to_screen
from touch_play import spawn_from_cell


# Sky between the toolbar's buttons at the left and the inventory's at the right, in the top row of the page
# at the test's size: a tap there meets no button.
SKY_IN_TOOLBAR_ROW = (680, 40)


def wait_real(game, condition, seconds, expected):
    """Waits in real time (paused game time does not move) until condition(dump) holds; returns the dump."""
    deadline = time.time() + seconds
    state = game.dump()
    while not condition(state):
        check(time.time() < deadline, f"expected {expected}")
        time.sleep(0.1)
        state = game.dump()
    return state


def time_controls(game, out_dir):
    """Pause stops game time, the step button plays one physics step, normal plays on at full speed."""
    game.tap_element("pauseButton")
    paused = wait_real(game, lambda d: d["timeScale"] == 0, 10, "time to stop after tapping pause")
    time.sleep(1.0)
    still = game.dump()
    check(still["time"] == paused["time"], f"game time moved while paused: {paused['time']} -> {still['time']}")
    step = by_name(still, "stepButton")
    check(step is not None and shown(still, step), "no step button while paused")
    game.b.screenshot(os.path.join(out_dir, "browser-paused.png"))
    game.tap_element("stepButton")
    stepped = wait_real(game, lambda d: d["time"] > still["time"], 10, "one step after tapping step")
    time.sleep(0.5)
    after = game.dump()
    check(abs(after["time"] - still["time"] - still["fixedDeltaTime"]) < 1e-4,
          f"one step should play {still['fixedDeltaTime']} s of game time, played {after['time'] - still['time']}")
    game.tap_element("normalButton")
    wait_real(game, lambda d: d["timeScale"] == 1, 10, "full speed after tapping normal")
    game.wait_game_seconds(0.3)
    log(f"browser: paused, stepped {stepped['time'] - still['time']:.3f} s, and back to full speed")


def two_fingers(game, out_dir):
    """Two fingers moving apart over empty sky zoom in; two fingers moved together the same way pan."""
    state = game.dump()
    size = state["camera"]["orthographicSize"]
    cx, cy = to_screen(state, state["camera"]["x"] - 2.0, state["camera"]["y"] + 3.0)
    b = game.b
    b.fingers("touchStart", [(cx - 40, cy), (cx + 40, cy)])
    time.sleep(0.15)
    for i in range(1, 9):
        b.fingers("touchMove", [(cx - 40 - 12 * i, cy), (cx + 40 + 12 * i, cy)])
        time.sleep(0.05)
    b.fingers("touchEnd", [])
    zoomed = wait_real(game, lambda d: d["camera"]["orthographicSize"] < size - 0.2, 10,
                       "a pinch outwards to zoom in")
    log(f"browser: a pinch zoomed from {size:.2f} to {zoomed['camera']['orthographicSize']:.2f}")

    x0 = zoomed["camera"]["x"]
    b.fingers("touchStart", [(cx - 60, cy), (cx + 60, cy)])
    time.sleep(0.15)
    for i in range(1, 9):
        b.fingers("touchMove", [(cx - 60 + 15 * i, cy), (cx + 60 + 15 * i, cy)])
        time.sleep(0.05)
    b.fingers("touchEnd", [])
    panned = wait_real(game, lambda d: abs(d["camera"]["x"] - x0) > 0.3, 10, "two fingers dragged together to pan")
    log(f"browser: two fingers panned the camera from x {x0:.2f} to {panned['camera']['x']:.2f}")
    game.b.screenshot(os.path.join(out_dir, "browser-pinch.png"))
    game.tap_element("zoomOutButton")  # back towards the view the later stages expect
    game.wait_game_seconds(0.5)


def object_menu(game, out_dir):
    """A finger held still on the crate for longer than half a second opens the object menu beside it; a
    tap elsewhere closes it."""
    spawn_from_cell(game, "crate")
    game.wait_game_seconds(1.5)
    state = game.dump()
    crate = by_name(state, "crate(Clone)")
    check(crate is not None, "no spawned crate for the object menu")
    x, y = to_screen(state, crate["x"], crate["y"])
    game.b.touch("touchStart", x, y)
    opened = wait_real(game, lambda d: shown(d, by_name(d, "menuPanel") or {"active": False, "parent": None}),
                       10, "the object menu after a long press")
    game.b.screenshot(os.path.join(out_dir, "browser-object-menu.png"))
    game.b.touch("touchEnd")
    time.sleep(0.3)
    menu = by_name(opened, "menuPanel")
    mx, my = centre(menu)
    check(math.hypot(mx - x, my - y) < 600, "the object menu opened far from the crate")
    # A tap on the sky, away from the menu: above a crate that lies low, in the gap of the toolbar's top row
    # (straight above the crate may be one of its buttons, the things list's among them).
    game.tap(*(SKY_IN_TOOLBAR_ROW if y > 200 else (x, y + 200)))
    closed = wait_real(game, lambda d: not shown(d, by_name(d, "menuPanel")), 10,
                       "the menu to close on a tap elsewhere")
    check(not shown(closed, by_name(closed, "invList")), "the tap that closed the menu opened the things list")
    log("browser: a long press opened the object menu beside the crate; a tap elsewhere closed it")


def undo(game, out_dir):
    """Delete-all, then the undo button brings back what it removed."""
    before = game.dump()
    crates = sum(1 for o in before["objects"] if o["name"] == "crate(Clone)")
    game.tap_element("deleteAllButton")
    gone = game.wait_until(lambda d: not any(o["name"] == "crate(Clone)" for o in d["objects"]), 1.0,
                           "delete-all to remove the crates")
    undo_button = by_name(gone, "undoButton")
    check(undo_button is not None and shown(gone, undo_button), "no undo button after delete-all")
    game.tap_element("undoButton")
    back = game.wait_until(lambda d: sum(1 for o in d["objects"] if o["name"] == "crate(Clone)") == crates, 1.0,
                           "undo to bring the crates back")
    log(f"browser: undo brought back {crates} crates after delete-all")
    return back


def record(game):
    """The page's record of the game holds what the fingers did, as a script."""
    text = game.b.evaluate("Module.UTF8ToString(Module._ragbox_record())")
    lines = text.splitlines()
    check(any(l.startswith("seed ") for l in lines), "the record has no seed line")
    check(any(l.startswith("touch begin") or l.startswith("pointer down") for l in lines),
          "the record holds no finger")
    log(f"browser: the page's record holds {len(lines)} lines")


def play_controls(game, out_dir):
    """Every stage above, on the running page."""
    time_controls(game, out_dir)
    two_fingers(game, out_dir)
    object_menu(game, out_dir)
    undo(game, out_dir)
    record(game)
    game.b.check_console("while playing the controls")
