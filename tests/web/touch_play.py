"""Playing the web game by touch alone: the inventory's pages and items, a rope, delete-all, a bomb.

Each stage taps or drags with one finger (Input.dispatchTouchEvent) and checks the game's answer in its
dump; each keeps a screenshot. They run in one page, one after the other, on the world the earlier ones
left: a figure thrown to the side by the first stage of the browser test is expected to lie about.
"""

import math
import os
import time

from ads import close_interstitial
from devtools import check, log
from game_page import (VIEW_H, VIEW_W, by_id, by_name, centre, children, controller, distance, shown, to_screen,
                       to_world)
from inventory import page_cells, page_of

# Where the stages put what they spawn, in world units (the items fall in at the middle of the view).
CRATE_PLACE = (-3.0, -4.5)
PISTOL_HOLD = (-6.0, -2.0)
# Left of the spawn column and clear of the inventory panel: a round bomb rolls, and one that rolls behind
# the panel cannot be taken by a finger.
BOMB_PLACE = (-1.0, -4.5)
# The blast, in world units: the bomb comes down this far left of the new figure, on floor kept clear this far
# beyond both; the view's lower edge lies at least this low, below the floor's top (at about -5.75).
BOMB_BESIDE = 2.0
CLEAR_MARGIN = 1.5
FLOOR_SHOWN = -7.0


def shown_cells(dump):
    """The names of the inventory cells on screen now."""
    return {o["name"] for o in dump["objects"]
            if "createInstance" in o.get("behaviours", {}) and shown(dump, o)}


def spawned(dump, template, before):
    """The copy of the template that a cell spawned since the dump `before`, or None."""
    old = {o["id"] for o in before["objects"]}
    return next((o for o in dump["objects"] if o["name"] == template + "(Clone)" and o["id"] not in old), None)


def speed(body_object):
    """How fast an object's rigid body moves, in units a second."""
    body = body_object.get("body", {})
    return math.hypot(body.get("vx", 0.0), body.get("vy", 0.0))


def fastest_part(dump, root):
    """The speed of the fastest body among an object and its children."""
    return max([speed(root)] + [speed(o) for o in children(dump, root)])


def at_rest(dump, object_id):
    """True when the object and its parts have almost stopped."""
    obj = by_id(dump, object_id)
    return obj is not None and fastest_part(dump, obj) < 0.3


def show_page(game, source, page, out_dir):
    """Taps a page button and checks that exactly that page's cells come on screen."""
    expected = page_cells(source, page)
    game.tap_element(f"page{page}Button")
    state = game.wait_until(lambda d: shown_cells(d) == expected, 1.0, f"page {page}'s {len(expected)} cells "
                            f"on screen after tapping its button")
    check(controller(state)["invPage"] == page, f"the inventory is not on page {page}")
    game.b.screenshot(os.path.join(out_dir, f"browser-page{page}.png"))
    return state


def spawn_from_cell(game, template):
    """Taps the cell of a template and waits for its copy; returns the copy once it has come to rest."""
    before = game.dump()
    cell = by_name(before, template + "Cell")
    check(cell is not None and shown(before, cell), f"expected the {template} cell on screen")
    game.tap_element(template + "Cell")
    state = game.wait_until(lambda d: spawned(d, template, before), 0.5, f"a {template} after tapping its cell")
    item = spawned(state, template, before)
    check(item["id"] in controller(state)["globalList"], f"the spawned {template} is not kept for delete-all")
    state = game.wait_until(lambda d: at_rest(d, item["id"]), 4.0, f"the spawned {template} to land and rest")
    return by_id(state, item["id"])


def inventory_pages(game, source, out_dir):
    """Spawns a crate from page 1, a pistol from page 2 (held, it fires), shows page 3, spawns a bomb from its
    page (the table's); back to page 1.

    Returns the ids of the crate and the bomb."""
    first = game.dump()
    check(shown_cells(first) == page_cells(source, 1), "the inventory does not start on page 1")
    crate = spawn_from_cell(game, "crate")
    game.drag_object(crate, CRATE_PLACE)

    show_page(game, source, 2, out_dir)
    pistol = spawn_from_cell(game, "puska1")
    heard = len(game.sounds)

    def shots():
        """The shots the pistol has fired since it was taken."""
        return [s for s in game.sounds[heard:] if s["object"] == pistol["id"]]

    # It fires every half second while held; two shots show that it goes on.
    game.drag_object(pistol, PISTOL_HOLD, while_held=lambda: game.wait_until(
        lambda d: len(shots()) >= 2, 2.0, "a pistol held near the figures to fire twice"))
    log(f"browser: the held pistol fired {len(shots())} times")

    show_page(game, source, 3, out_dir)
    bomb_page = page_of(source, "bomb1")
    if bomb_page != 3:
        show_page(game, source, bomb_page, out_dir)
    bomb = spawn_from_cell(game, "bomb1")
    game.drag_object(bomb, BOMB_PLACE)
    show_page(game, source, 1, out_dir)
    return crate["id"], bomb["id"]


def rope_button(game, mode, picture, expected):
    """Taps the rope button and checks the rope mode and the button's picture it moves to."""
    game.tap_element("ropeButton")
    state = game.wait_until(lambda d: controller(d)["ropeMode"] == mode, 0.5, expected)
    sprite = by_name(state, "ropeButton")["sprite"]["name"]
    check(sprite == picture, f"the rope button shows {sprite}, expected {picture} in rope mode {mode}")
    return state


def rope_of(dump, end_id):
    """The distance joint and line that a rope keeps on its first end, as (joint, line); None where absent."""
    end = by_id(dump, end_id)
    joint = next((j for j in end.get("joints", []) if j["type"] == "distance"), None) if end else None
    return joint, end.get("line") if end else None


def rope_tool(game, crate_id, out_dir):
    """Ties the thrown figure to the crate in tie mode, pulls the figure along by the crate, cuts the rope."""
    state = game.dump()
    figure = by_name(state, "Stick(Clone)")
    check(figure is not None, "the thrown figure is gone")
    parts = {o["id"] for o in children(state, figure)}
    head = next(o for o in children(state, figure) if o["tag"] == "glava")
    crate = by_id(state, crate_id)
    check(crate is not None, "the spawned crate is gone")
    # The pistol's shots may have pushed the crate behind the inventory panel, where a finger cannot reach
    # it: the panel is folded away for the rope (the fold may bring an interstitial: a tap closes it), and
    # unfolded after.
    game.tap_element("inventoryButton")
    close_interstitial(game)
    state = game.wait_until(lambda d: not shown(d, by_name(d, "crateCell")), 0.5, "the inventory folded away")
    crate = by_id(state, crate_id)
    check(crate is not None, "the spawned crate is gone")

    state = rope_button(game, 1, "ui_rope", "tie mode after one tap on the rope button")
    game.tap(*to_screen(state, head["x"], head["y"]))
    state = game.wait_until(lambda d: controller(d)["preesedInstRope1"] in parts, 0.5,
                            "a tap on the figure's head to make it the rope's first end")
    first = controller(state)["preesedInstRope1"]
    game.tap(*to_screen(state, crate["x"], crate["y"]))
    state = game.wait_until(lambda d: controller(d)["ropeList2"] == [crate_id], 0.5,
                            "a rope from the figure to the crate after tapping the crate")
    check(controller(state)["ropeList"] == [first], f"the rope's first end is {controller(state)['ropeList']}, "
                                                    f"expected the figure's part {first}")
    joint, line = rope_of(state, first)
    check(joint and joint["connected"] == crate_id and not joint["motor"],
          f"expected a distance joint from the figure to the crate, found {joint}")
    check(line is not None, "the rope has no line on screen")
    length = math.dist(*line)
    game.b.screenshot(os.path.join(out_dir, "browser-rope.png"))

    # Carried away from the figure, the crate pulls it along; the rope never gets much longer.
    state = game.dump()
    crate, end = by_id(state, crate_id), by_id(state, first)
    away = (crate["x"] - end["x"], crate["y"] - end["y"])
    norm = math.hypot(*away) or 1.0
    target = (crate["x"] + 3.0 * away[0] / norm, min(crate["y"] + 3.0, 1.0))
    start = (end["x"], end["y"])

    def measure_held():
        """The longest the rope got and how far its figure end moved, while the crate is held (for at least
        six looks and half a second of game time, however slowly the page plays)."""
        longest = moved = 0.0
        looks, began, deadline = 0, None, time.time() + 30
        while True:
            now = game.dump()
            began = now["time"] if began is None else began
            looks += 1
            if looks > 6 and (now["time"] - began >= 0.5 or time.time() > deadline):
                break
            a, b = by_id(now, first), by_id(now, crate_id)
            longest = max(longest, distance(a, b))
            moved = max(moved, math.hypot(a["x"] - start[0], a["y"] - start[1]))
        game.b.screenshot(os.path.join(out_dir, "browser-rope-pull.png"))
        return longest, moved

    longest, moved = game.drag_object(crate, target, while_held=measure_held)
    log(f"browser: rope of {length:.2f} units, at most {longest:.2f} while pulled; the figure moved {moved:.2f}")
    check(longest < length * 1.1 + 0.3, f"the rope of {length:.2f} units stretched to {longest:.2f}")
    check(moved > 1.0, f"the crate carried away did not pull the figure along (it moved {moved:.2f} units)")

    # Cut mode: tapping an end removes the rope.
    game.wait_until(lambda d: at_rest(d, crate_id), 4.0, "the crate to land after the pull")
    state = rope_button(game, 2, "ui_rope_cut", "cut mode after a second tap on the rope button")
    crate = by_id(state, crate_id)
    game.tap(*to_screen(state, crate["x"], crate["y"]))
    state = game.wait_until(lambda d: controller(d)["ropeList"] == [], 0.5, "no rope after tapping its end "
                            "in cut mode")
    check(rope_of(state, first) == (None, None), "the cut rope left its joint or its line")
    rope_button(game, 0, "ui_rope", "rope mode off after a third tap on the rope button")
    game.tap_element("inventoryButton")
    close_interstitial(game)
    game.wait_until(lambda d: shown(d, by_name(d, "crateCell")), 0.5, "the inventory unfolded again")


def carry_to_bin(game, object_id, what):
    """Takes a resting object with a finger and carries it onto the trash bin, which deletes it while it is
    still held; returns the dump once it is gone."""
    state = game.wait_until(lambda d: at_rest(d, object_id), 4.0, f"the {what} to rest before it is carried")
    bin_middle = to_world(state, *centre(by_name(state, "bin")))

    def gone_while_held():
        """The dump once the object is gone, the finger still down."""
        return game.wait_until(lambda d: by_id(d, object_id) is None, 0.5,
                               f"the {what} gone once carried onto the trash bin")

    return game.drag_object(by_id(state, object_id), bin_middle, while_held=gone_while_held)


def trash_bin(game, crate_id, out_dir):
    """Carried onto the trash bin, the crate is gone while still held."""
    state = carry_to_bin(game, crate_id, "crate")
    check(controller(state)["pressedInst"] is None, "the bin left the deleted crate held")
    game.b.screenshot(os.path.join(out_dir, "browser-bin.png"))


def play_items(game, source, out_dir):
    """The stages in order: the inventory's pages and items, the rope, the trash bin. (The bomb's blast comes
    later, after delete-all: bomb_blast.)"""
    crate_id, _ = inventory_pages(game, source, out_dir)
    rope_tool(game, crate_id, out_dir)
    trash_bin(game, crate_id, out_dir)


def delete_all(game, out_dir):
    """The delete-all button removes every figure that the scene placed and every figure and item that the
    player spawned (the scene's own crates stay)."""
    state = game.dump()
    registered = [i for i in controller(state)["globalList"] if by_id(state, i) is not None]
    check(registered, "nothing is left for delete-all to remove")
    game.tap_element("deleteAllButton")
    state = game.wait_until(lambda d: not controller(d)["globalList"], 0.5,
                            "an empty list of things to delete after tapping delete-all")
    left = [by_id(state, i)["name"] for i in registered if by_id(state, i) is not None]
    check(not left, f"delete-all left {left}")
    figures = [o["name"] for o in state["objects"] if o["tag"] == "stick" and o["active"]]
    check(not figures, f"delete-all left the figures {figures}")
    log(f"browser: delete-all removed {len(registered)} figures and items")
    game.b.screenshot(os.path.join(out_dir, "browser-deleted-all.png"))


def show_floor(game):
    """Taps zoom out until the view's lower edge lies below the floor (the two-finger stage raised the view,
    and a bomb on the floor below its lower edge is out of a finger's reach); returns the dump then."""
    for _ in range(8):
        state = game.dump()
        camera = state["camera"]
        if camera["y"] - camera["orthographicSize"] <= FLOOR_SHOWN:
            return state
        game.tap_element("zoomOutButton")
        game.wait_until(lambda d: not controller(d)["zoomOut"], 1.0, "the zoom out to end")
    camera = game.dump()["camera"]
    check(False, f"zoom out did not bring the floor into view: the view's lower edge is at "
                 f"{camera['y'] - camera['orthographicSize']:.2f}")


def clear_floor(game, left, right):
    """Carries what a finger can take and delete-all left on the floor between world x `left` and `right` (the
    crates the scene placed) onto the trash bin, the highest first."""
    for _ in range(6):
        state = game.dump()
        lying = [o for o in state["objects"] if o["parent"] is None and o["active"]
                 and "stickPress" in o.get("behaviours", {}) and left <= o["x"] <= right]
        if not lying:
            return
        top = max(lying, key=lambda o: o["y"])
        log(f"browser: the blast's floor: {top['name']} at x {top['x']:.2f} carried onto the trash bin")
        carry_to_bin(game, top["id"], top["name"])
    check(False, f"the floor between x {left:.1f} and {right:.1f} is not clear")


def pan_view(game, units):
    """Two fingers dragged together over the sky move the view `units` world units to the right (to the left
    when negative); returns the dump then."""
    state = game.dump()
    x0 = state["camera"]["x"]
    pixels = units * VIEW_H / (2 * state["camera"]["orthographicSize"])
    steps = 8
    cx, cy = VIEW_W * 0.4, VIEW_H * 0.4  # the sky left of the inventory panel and below the toolbar
    game.b.fingers("touchStart", [(cx - 60, cy), (cx + 60, cy)])
    time.sleep(0.15)
    for i in range(1, steps + 1):
        dx = -pixels * i / steps  # the world under the fingers follows them: the view moves the other way
        game.b.fingers("touchMove", [(cx - 60 + dx, cy), (cx + 60 + dx, cy)])
        time.sleep(0.05)
    game.b.fingers("touchEnd", [])
    # The gesture may take up the fingers a frame late on a slow machine and miss the first of their moves.
    state = game.wait_until(lambda d: (d["camera"]["x"] - x0) / units > 0.6, 1.0,
                            f"two fingers to move the view {units:.1f} units")
    log(f"browser: two fingers moved the view from x {x0:.2f} to {state['camera']['x']:.2f}")
    return state


def bomb_blast(game, out_dir):
    """Spawns a figure and a bomb beside it from their cells, chooses the bomb by a tap and presses the
    detonator button that shows: a blast.

    Runs after delete-all, on clear floor: a new figure that lands on what lies at the spawn point (crates,
    figures, a bomb) may sway there for longer than it takes to stand on a slow machine, and a round bomb
    that falls onto the figure's head may balance there or roll away. So the crates that the scene placed
    (delete-all leaves them) are carried off the floor below the spawn point, and the bomb comes down beside
    the figure: two fingers move the view, and with it the spawn point, between the two."""
    state = game.dump()
    check(not controller(state)["globalList"], "the blast expects the floor that delete-all cleared")
    state = show_floor(game)
    spawn_x = state["camera"]["x"]
    clear_floor(game, spawn_x - BOMB_BESIDE - CLEAR_MARGIN, spawn_x + CLEAR_MARGIN)

    figure = spawn_from_cell(game, "Stick")
    state = game.wait_until(lambda d: by_id(d, figure["id"])["behaviours"]["stick"]["stay"], 2.0,
                            "the new figure to stand")
    pan_view(game, -BOMB_BESIDE)
    # The panel is folded away while the bomb is chosen and set off (nothing lies behind it then), and
    # unfolded after. The fold may bring an interstitial that has come due meanwhile: a tap closes it.
    bomb = spawn_from_cell(game, "bomb1")
    bomb_id = bomb["id"]
    game.tap_element("inventoryButton")
    close_interstitial(game)
    state = game.wait_until(lambda d: not shown(d, by_name(d, "bomb1Cell")), 0.5, "the inventory folded away")
    bomb = by_id(state, bomb_id)
    check(bomb is not None, "the bomb is gone before it was set off")
    torso = next(o for o in children(state, by_id(state, figure["id"])) if o["name"] == "Torso")
    game.tap(*to_screen(state, bomb["x"], bomb["y"]))  # a tap on the bomb chooses it
    state = game.wait_until(lambda d: controller(d)["globalDetonate"] == bomb_id
                            and shown(d, by_name(d, "detonateButton")), 0.5,
                            "the detonator button on screen after taking the bomb")
    torso, bomb = by_id(state, torso["id"]), by_id(state, bomb_id)
    check(distance(bomb, torso) < 4.0, f"expected the bomb beside the new figure, it lies "
                                       f"{distance(bomb, torso):.1f} units away")
    check(by_id(state, figure["id"])["behaviours"]["stick"]["stay"], "the new figure no longer stands")
    game.b.screenshot(os.path.join(out_dir, "browser-bomb-chosen.png"))

    game.tap_element("detonateButton")
    state = game.wait_until(lambda d: by_id(d, bomb_id) is None, 0.5, "the bomb gone after its detonator")
    game.b.screenshot(os.path.join(out_dir, "browser-blast.png"))
    victim = by_id(state, figure["id"])
    flung = fastest_part(state, victim)
    log(f"browser: the blast: time scale {state['timeScale']}, the figure's fastest part {flung:.1f} units/s")
    check(state["timeScale"] == 0.25 and controller(state)["slowMotionGo"], "the blast started no slow motion")
    check(by_name(state, "explosion(Clone)") is not None, "the blast showed no explosion")
    check(not victim["behaviours"]["stick"]["stay"] and victim["behaviours"]["stick"]["health"] <= 0,
          "the blast did not kill the standing figure next to it")
    check(flung > 2.0, f"the blast did not throw the figure (fastest part {flung:.1f} units/s)")
    check(not shown(state, by_name(state, "detonateButton")), "the detonator button stayed after the blast")
    game.wait_until(lambda d: d["timeScale"] == 1.0 and not controller(d)["slowMotionGo"], 1.0,
                    "the slow motion to end")
    game.tap_element("inventoryButton")
    close_interstitial(game)
    game.wait_until(lambda d: shown(d, by_name(d, "StickCell")), 0.5, "the inventory unfolded again")
