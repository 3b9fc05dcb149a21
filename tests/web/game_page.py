"""The game in a browser page: its state through ragbox_dump(), and one finger on its screen."""

import json
import math
import time

from devtools import check

VIEW_W, VIEW_H = 1280, 720


def by_name(dump, name):
    """The live object of that name created last, or None."""
    found = [o for o in dump["objects"] if o["name"] == name]
    return found[-1] if found else None


def by_id(dump, object_id):
    """The object with that id, or None once it is gone."""
    return next((o for o in dump["objects"] if o["id"] == object_id), None)


def children(dump, parent):
    """The direct children of an object."""
    return [o for o in dump["objects"] if o["parent"] == parent["id"]]


def shown(dump, obj):
    """True when the object and all its parents are active: a UI element that is on screen."""
    objects = {o["id"]: o for o in dump["objects"]}
    while obj is not None:
        if not obj["active"]:
            return False
        obj = objects.get(obj["parent"])
    return True


def controller(dump):
    """The world controller's fields (the `display` behaviour on the main camera)."""
    return next(o["behaviours"]["display"] for o in dump["objects"] if "display" in o.get("behaviours", {}))


def centre(element):
    """The middle of a UI element's rectangle on screen, in page pixels."""
    r = element["screen"]
    return r["x"] + r["w"] / 2, r["y"] + r["h"] / 2


def to_screen(dump, x, y, width=VIEW_W, height=VIEW_H):
    """The page pixel of world point x, y through the dump's camera."""
    cam = dump["camera"]
    ppu = height / (2 * cam["orthographicSize"])
    return width / 2 + (x - cam["x"]) * ppu, height / 2 - (y - cam["y"]) * ppu


def to_world(dump, px, py, width=VIEW_W, height=VIEW_H):
    """The world point under page pixel px, py through the dump's camera."""
    cam = dump["camera"]
    ppu = height / (2 * cam["orthographicSize"])
    return cam["x"] + (px - width / 2) / ppu, cam["y"] - (py - height / 2) / ppu


def distance(a, b):
    """The distance between two objects of a dump, in world units."""
    return math.hypot(a["x"] - b["x"], a["y"] - b["y"])


class Game:
    """The game in the page: its state, and a finger on it."""

    def __init__(self, browser):
        """The game in the browser's page."""
        self.b = browser
        self.sounds = []  # every sound the dumps have reported, in order: {"object": id, "clip": name}

    def frames(self):
        """Frames played so far (0 until the game runs)."""
        # Before the runtime is ready the exported functions exist but cannot run yet.
        return self.b.evaluate("(() => { try { return Module._ragbox_frame_count(); } catch (e) { return 0; } })()")

    def wait_for_frames(self, count, seconds=90):
        """Waits until the game has played that many frames.

        Fails at once when the page's console reports an error or a warning (where the game writes why it
        stopped, such as a refused script line)."""
        deadline = time.time() + seconds
        while self.frames() < count:
            said = self.b.console_errors
            check(not said, f"the game did not reach frame {count}; the page's console says {said}")
            check(time.time() < deadline, f"the game did not reach frame {count}")
            time.sleep(0.1)

    def dump(self):
        """The game's state now; the sounds it reports are kept in `sounds`."""
        state = json.loads(self.b.evaluate("Module.UTF8ToString(Module._ragbox_dump())"))
        self.sounds.extend(state.get("sounds", []))
        return state

    def script(self, text):
        """Runs the lines of a scripted run against the running game; fails when the page refuses them."""
        code = self.b.evaluate(f"Module.ccall('ragbox_script', 'number', ['string'], [{json.dumps(text)}])")
        check(code == 0, f"the page refused the script ({code}): {text!r}")

    def wait_game_seconds(self, seconds):
        """Waits until the game has played that much game time (a slow machine plays slower)."""
        start = self.dump()["time"]
        deadline = time.time() + 20 * seconds + 30
        while self.dump()["time"] - start < seconds:
            check(time.time() < deadline, "the game stopped playing")
            time.sleep(0.1)

    def wait_until(self, condition, game_seconds, expected):
        """Waits until condition(dump) holds, for at most that much game time; returns that dump.

        Fails with "expected ..." when the game time runs out first."""
        state = self.dump()
        start = state["time"]
        deadline = time.time() + 20 * game_seconds + 30
        while not condition(state):
            check(state["time"] - start <= game_seconds and time.time() < deadline,
                  f"expected {expected} within {game_seconds} s of game time")
            time.sleep(0.1)
            state = self.dump()
        return state

    def settle_input(self, seconds, frames=2):
        """Waits that long, and then until the game has played `frames` more frames: on a slow machine a
        page may fall far behind the events sent to it, and a finger lifted before the game's frame saw it
        down is a press the game never had."""
        start = self.frames()
        time.sleep(seconds)
        deadline = time.time() + 10
        while self.frames() < start + frames and time.time() < deadline:
            time.sleep(0.02)

    def tap(self, x, y):
        """A short tap at page pixel x, y: the game sees the finger down in one frame and up in a later one."""
        self.b.touch("touchStart", x, y)
        self.settle_input(0.15)
        self.b.touch("touchEnd")
        self.settle_input(0.15)

    def tap_element(self, name):
        """Taps the middle of the UI element of that name; it must be on screen."""
        element = by_name(self.dump(), name)
        check(element is not None and "screen" in element, f"expected a {name} on screen")
        self.tap(*centre(element))

    def drag(self, points, step_seconds):
        """One finger down on the first point, along the others, and up at the last."""
        self.b.touch("touchStart", *points[0])
        self.settle_input(0.2)
        for p in points[1:]:
            self.b.touch("touchMove", *p)
            self.settle_input(step_seconds, frames=1)
        self.b.touch("touchEnd")

    def drag_object(self, obj, to, hold_seconds=0.3, steps=12, while_held=None):
        """Takes an object by its middle with a finger, carries it to world point `to`, holds, lets go.

        With `while_held`, that function is called (with no arguments) instead of the hold, before the
        finger goes up, and its result is returned."""
        state = self.dump()
        start = to_screen(state, obj["x"], obj["y"])
        end = to_screen(state, *to)
        path = [(start[0] + (end[0] - start[0]) * i / steps, start[1] + (end[1] - start[1]) * i / steps)
                for i in range(steps + 1)]
        self.b.touch("touchStart", *path[0])
        self.settle_input(0.2)
        for p in path[1:]:
            self.b.touch("touchMove", *p)
            self.settle_input(0.04, frames=1)
        result = while_held() if while_held else self.settle_input(hold_seconds)
        self.b.touch("touchEnd")
        self.settle_input(0.1)
        return result
