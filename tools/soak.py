#!/usr/bin/env python3
"""Random-play soak: grows random play through scripted runs of the game and reports every fault it finds.

    python3 tools/soak.py --ragbox build-sanitize/ragbox [--seeds 1,2,3] [--frames 2000] [--out DIR]

Each session starts a fresh game with one seed and grows a script in rounds. A round is a few presses of
the buttons shown in the last dump, `set` lines with extreme values on the declared fields of live objects
and `call` lines of their operations (kinds and names come from the dump's `types`), then taps, drags,
touches and pans anywhere (also far off screen), spawns of every template in the asset folder in turn (a few where nothing can live), and `dt`
changes like slow motion, and a `dump`. Each round runs the whole script so far from the start (the game is
deterministic for a seed), so the next round can read the state it leads to.

A fault is a crash or a sanitizer report, a non-zero exit (the generator writes no bad lines on purpose),
a hang (timeout), a non-finite or huge number in the engine's part of a dump (positions, velocities,
camera, pointer, time), or an object count beyond what the script's spawns can explain. A failing script
is replayed and shrunk to a few lines (prefix cut, then delta debugging over lines), and both are written
to the output folder. Exit status: 0 clean, 1 faults found, 2 bad use.
"""

import argparse
import glob
import json
import math
import os
import random
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time

# Numbers the generator may write. Script coordinates are doubles that must fit a float; larger values are
# bad lines by design, so the generator stays inside these ranges.
FAR_WORLD = [1e3, 1e5, 1e7, 1e15, 1e30]  # world units, with random signs
FAR_PIXELS = [5e3, 1e6, 1e12, 1e30]  # screen pixels
SPAWN_FAR = 1e4  # most spawns stay within this distance of the origin
SPAWN_ABSURD = ["1e30", "-1e30", "3.4e38", "-3.4e38"]  # and a few land where nothing can live
EXTREME_FLOATS = ["0", "-0", "1", "-1", "1e-30", "-1e-30", "1e30", "-1e30", "3.4e38", "-3.4e38", "inf"]
EXTREME_INTS = ["0", "1", "-1", "1000000", "-1000000", "2147483647", "-2147483648"]
EXTREME_VECTORS = ["0", "1e30", "-1e30", "3.4e38", "1e-30", "1", "-5"]
TEXTS = ["", "x", "Stick(Clone)", "none", "ünïcode ☃", "a b c", "%s%n", "../../etc", "0", "1e999"]
DTS = [1 / 60, 1 / 60, 1 / 60, 1 / 30, 1 / 120, 1 / 240, 0.005, 0.1, 0.25, 1.0, 0.001, 1e-4]
SLACK_OBJECTS = 3000  # objects the game may make by itself beyond what spawns explain (blood, copies)
HUGE = 1e5  # dynamic bodies beyond this are runaway values (the physics removes them past 1000 m)
MAX_SECONDS_FRAMES = 400  # a `seconds` line runs at most this many frames
SCREENSHOT_CHANCE = 0.4  # of a round ending with a screenshot (headless runs draw only for these)

SANITIZER_MARKERS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                     "UndefinedBehaviorSanitizer", "AddressSanitizer:DEADLYSIGNAL")


# ---------------------------------------------------------------------------------------------------------
# Running the game


class Outcome:
    """What one run of a script did: `fault` is None when clean, else a short signature of the fault."""

    def __init__(self, fault, detail="", dumps=None, seconds=0.0):
        self.fault = fault
        self.detail = detail
        self.dumps = dumps or []
        self.seconds = seconds


def frames_of(lines):
    """Frames that a script runs (frames and seconds lines, given their dt lines)."""
    dt = 1 / 60
    total = 0
    for line in lines:
        w = line.split()
        if not w:
            continue
        if w[0] == "dt":
            dt = float(w[1])
        elif w[0] == "frames":
            total += int(w[1])
        elif w[0] == "seconds":
            total += math.ceil(float(w[1]) / dt - 1e-6)
    return total


def sanitizer_signature(stderr):
    """The first sanitizer report as a short, stable signature (kind and place), or None."""
    for line in stderr.splitlines():
        m = re.search(r"ERROR: (AddressSanitizer|LeakSanitizer): ([\w-]+)", line)
        if m:
            return "sanitizer: " + m.group(1) + " " + m.group(2)
        m = re.search(r"([\w./-]+:\d+):\d+: runtime error: (.*)", line)
        if m:
            kind = re.sub(r"[-+]?\d[\d.e+-]*", "N", m.group(2))
            return "sanitizer: " + os.path.basename(m.group(1)) + ": " + kind[:80]
    if any(marker in stderr for marker in SANITIZER_MARKERS):
        return "sanitizer: report"
    return None


def engine_numbers(dump):
    """(path, value) for the engine's own numbers in a dump, and whether they belong to a dynamic body."""
    for key in ("frame", "time", "unscaledTime", "timeScale", "fixedDeltaTime"):
        yield key, dump.get(key), False
    for part in ("camera", "pointer"):
        if dump.get(part) is not None:
            for key, value in dump[part].items():
                yield part + "." + key, value, part == "camera"
    for o in dump.get("objects", []):
        body = o.get("body")
        dynamic = body is not None and body.get("type") == "dynamic"
        for key in ("x", "y", "rotation", "scaleX", "scaleY"):
            yield "objects." + key, o.get(key), dynamic and key in ("x", "y")
        if body is not None:
            for key in ("vx", "vy", "angularVelocity"):
                yield "objects.body." + key, body.get(key), key != "angularVelocity"
        if "line" in o:
            for point in o["line"]:
                for v in point:
                    yield "objects.line", v, False
        if "screen" in o:
            for key, v in o["screen"].items():
                yield "objects.screen." + key, v, False


def check_dump(dump, object_cap):
    """A fault signature and detail for one dump, or (None, "")."""
    for path, value, bounded in engine_numbers(dump):
        if value is None or not isinstance(value, (int, float)) or not math.isfinite(value):
            return "not finite: " + path, "%s is %r" % (path, value)
        if bounded and abs(value) > HUGE:
            return "huge: " + path, "%s is %g" % (path, value)
    count = len(dump.get("objects", []))
    if count > object_cap:
        return "too many objects", "%d live objects, at most %d expected" % (count, object_cap)
    return None, ""


def run_script(ragbox, assets, lines, workdir, object_cap=None, timeout=None):
    """Runs a script headless in `workdir` and judges it. Dumps are read back in order."""
    os.makedirs(workdir, exist_ok=True)
    for old in glob.glob(os.path.join(workdir, "dump-*.json")):
        os.remove(old)
    script = os.path.join(workdir, "script.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    if timeout is None:
        timeout = 30 + 0.05 * frames_of(lines)
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    env["SDL_AUDIODRIVER"] = "dummy"
    env["SDL_VIDEODRIVER"] = "dummy"
    # A promotion list on this machine where nothing listens: the game's start asks no host outside it.
    command = [ragbox, "--headless", "--promo-list", "https://127.0.0.1:1/no-promotion-list.txt", "--script", script]
    if assets:
        command += ["--assets", assets]
    started = time.monotonic()
    try:
        done = subprocess.run(command, cwd=workdir, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        return Outcome("hang", "no exit within %.0f s" % timeout, seconds=timeout)
    seconds = time.monotonic() - started
    stderr = done.stderr.decode("utf-8", "replace")
    signature = sanitizer_signature(stderr)
    if signature:
        return Outcome(signature, stderr[-6000:], seconds=seconds)
    if done.returncode < 0:
        return Outcome("crash: signal %d" % -done.returncode, stderr[-3000:], seconds=seconds)
    if done.returncode != 0:
        message = stderr.strip().splitlines()[-1] if stderr.strip() else ""
        general = re.sub(r"^.*?:\d+: ", "", message)
        general = re.sub(r"'[^']*'", "'…'", general)
        return Outcome("exit %d: %s" % (done.returncode, general[:80]), stderr[-3000:], seconds=seconds)
    dumps = []
    for line in lines:
        w = line.split()
        if len(w) == 2 and w[0] == "dump":
            try:
                with open(os.path.join(workdir, w[1])) as f:
                    dumps.append(json.load(f))
            except (OSError, ValueError) as e:
                return Outcome("unreadable dump", str(e), seconds=seconds)
    for dump in dumps:
        fault, detail = check_dump(dump, object_cap if object_cap is not None else float("inf"))
        if fault:
            return Outcome(fault, detail, dumps, seconds)
    return Outcome(None, "", dumps, seconds)


# ---------------------------------------------------------------------------------------------------------
# Generating play


def asset_names(assets):
    """Names of templates, sprites, clips and materials in an asset folder, sorted."""

    def stems(folder, ext):
        return sorted(os.path.splitext(os.path.basename(p))[0]
                      for p in glob.glob(os.path.join(assets, folder, "*" + ext)))

    materials = []
    path = os.path.join(assets, "materials.json")
    if os.path.exists(path):
        with open(path) as f:
            materials = sorted(json.load(f))
    return {"template": stems("templates", ".json"), "sprite": stems("sprites", ".svg"),
            "clip": stems("sounds", ".wav"), "material": materials}


def selectable_name(name):
    """Object names a script line can carry as one word."""
    return bool(name) and not any(c.isspace() for c in name) and "#" not in name


def selectors(dump):
    """Each live object's id -> the NAME#K that selects it in a script (K counts same-name live objects)."""
    seen = {}
    out = {}
    for o in dump["objects"]:
        k = seen.get(o["name"], 0)
        seen[o["name"]] = k + 1
        if selectable_name(o["name"]):
            out[o["id"]] = "%s#%d" % (o["name"], k)
    return out


def shown(dump):
    """Ids of objects that are active in the hierarchy."""
    by_id = {o["id"]: o for o in dump["objects"]}
    result = set()
    for o in dump["objects"]:
        node, ok = o, True
        while node is not None:
            if not node["active"]:
                ok = False
                break
            node = by_id.get(node["parent"]) if node["parent"] is not None else None
        if ok:
            result.add(o["id"])
    return result


class Generator:
    """Writes random play, one round at a time, from the state of the game at the round's start."""

    def __init__(self, seed, names, frames_per_round):
        self.rng = random.Random(seed)
        self.names = names
        self.frames_per_round = frames_per_round
        self.dt = 1 / 60
        self.spawned = []  # template names, in order
        self.touching = {}  # touch id -> True while begun
        self.deck = []  # templates still to spawn before any repeats: every one comes up in turn

    def sign(self):
        return self.rng.choice((-1, 1))

    def number(self, value):
        return ("%.9g" % value).replace("e+", "e")

    def world_point(self, dump, near):
        """A world point: near an object of the dump, in view, or far away."""
        r = self.rng.random()
        cam = dump.get("camera") or {"x": 0, "y": 0, "orthographicSize": 5, "aspect": 1.7}
        if r < 0.45 and near:
            o = self.rng.choice(near)
            return o["x"] + self.rng.uniform(-0.3, 0.3), o["y"] + self.rng.uniform(-0.3, 0.3)
        if r < 0.85:
            h = cam["orthographicSize"] if math.isfinite(cam["orthographicSize"]) else 5
            return (cam["x"] + self.rng.uniform(-h * 2, h * 2), cam["y"] + self.rng.uniform(-h * 1.2, h * 1.2))
        return self.sign() * self.rng.choice(FAR_WORLD), self.sign() * self.rng.choice(FAR_WORLD)

    def point_words(self, dump, near):
        """Coordinates as script words: world units, or sometimes screen pixels."""
        if self.rng.random() < 0.15:
            if self.rng.random() < 0.5:
                return "%s %s px" % (self.number(self.rng.uniform(-50, 1400)), self.number(self.rng.uniform(-50, 800)))
            return "%s %s px" % (self.number(self.sign() * self.rng.choice(FAR_PIXELS)),
                                 self.number(self.sign() * self.rng.choice(FAR_PIXELS)))
        x, y = self.world_point(dump, near)
        return "%s %s" % (self.number(x), self.number(y))

    def value_for(self, kind, dump, sel, components_of):
        """A value text for a `set` of a field of this kind, or None where nothing can be set."""
        k = kind["kind"]
        if k == "bool":
            return self.rng.choice(("true", "false"))
        if k == "int":
            return self.rng.choice(EXTREME_INTS)
        if k == "float":
            return self.rng.choice(EXTREME_FLOATS)
        if k in ("vec2", "vec3", "color"):
            n = {"vec2": 2, "vec3": 3, "color": 4}[k]
            return ",".join(self.rng.choice(EXTREME_VECTORS) for _ in range(n))
        if k == "text":
            words = [w for w in self.rng.choice(TEXTS).split() if not w.startswith("#")]
            return " ".join(words) if words else "x"
        if k in ("sprite", "clip", "material", "template"):
            options = self.names[k] + ["none"]
            return self.rng.choice(options)
        if k == "enum":
            return self.rng.choice(kind["names"])
        if k == "ref":
            target = kind["target"]
            if target == "collider":
                wanted = {"box", "circle", "polygon", "triggerArea"}
            else:
                wanted = {target}
            ids = [i for i in sel if target == "object" or wanted & set(components_of[i])]
            if not ids or self.rng.random() < 0.2:
                return "none"
            return sel[self.rng.choice(ids)]
        return None  # lists cannot be set from a script

    def state_lines(self, dump):
        """Presses, sets and a call that depend on the state the dump shows; they come right after it."""
        lines = []
        sel = selectors(dump)
        visible = shown(dump)
        components_of = {o["id"]: o.get("components", []) for o in dump["objects"]}
        types = dump.get("types", {})
        buttons = [o for o in dump["objects"]
                   if "button" in o.get("components", []) and o["id"] in visible and o["id"] in sel]
        for _ in range(self.rng.choice((0, 1, 1, 1, 2))):
            if buttons:
                lines.append("press " + sel[self.rng.choice(buttons)["id"]])
        targets = [o for o in dump["objects"] if o["id"] in sel and o.get("components")]
        for _ in range(self.rng.choice((0, 0, 1, 1, 2, 3))):
            if not targets:
                break
            o = self.rng.choice(targets)
            component = self.rng.choice(o["components"])
            fields = types.get(component, {}).get("fields", {})
            if not fields:
                continue
            name = self.rng.choice(sorted(fields))
            value = self.value_for(fields[name], dump, sel, components_of)
            if value is not None:
                lines.append("set %s %s %s %s" % (sel[o["id"]], component, name, value))
        if self.rng.random() < 0.35:
            callable_ = [(o, c) for o in targets for c in o["components"]
                         if types.get(c, {}).get("operations")]
            if callable_:
                o, c = self.rng.choice(callable_)
                lines.append("call %s %s %s" % (sel[o["id"]], c, self.rng.choice(types[c]["operations"])))
        return lines

    def frames(self, n):
        return ["frames %d" % n], n

    def play_lines(self, dump):
        """Input, spawns, dt changes and frames: lines that hold whatever state the game is in."""
        lines = []
        budget = self.frames_per_round
        near = [o for o in dump["objects"] if o.get("body") and o["body"]["type"] == "dynamic"]
        while budget > 0:
            r = self.rng.random()
            if r < 0.15 and self.names["template"]:
                if not self.deck:
                    self.deck = list(self.names["template"])
                    self.rng.shuffle(self.deck)
                template = self.deck.pop()
                where = self.rng.random()
                if where < 0.05:
                    lines.append("spawn %s %s %s" % (template, self.rng.choice(SPAWN_ABSURD), self.rng.choice(SPAWN_ABSURD)))
                    self.spawned.append(template)
                    continue
                if where < 0.8:
                    x, y = self.world_point(dump, near)
                    x = max(-SPAWN_FAR, min(SPAWN_FAR, x))
                    y = max(-SPAWN_FAR, min(SPAWN_FAR, y))
                else:
                    x, y = self.sign() * self.rng.uniform(0, SPAWN_FAR), self.sign() * self.rng.uniform(0, SPAWN_FAR)
                lines.append("spawn %s %s %s" % (template, self.number(x), self.number(y)))
                self.spawned.append(template)
            elif r < 0.40:
                # A drag: down, a few moves with frames between, up (sometimes left hanging).
                lines.append("pointer down " + self.point_words(dump, near))
                for _ in range(self.rng.randint(1, 5)):
                    n = self.rng.randint(1, 12)
                    lines.append("frames %d" % n)
                    budget -= n
                    lines.append("pointer move " + self.point_words(dump, near))
                if self.rng.random() < 0.9:
                    lines.append("pointer up " + self.point_words(dump, near))
            elif r < 0.60:
                tid = self.rng.choice((0, 0, 0, 1, 2, 9))
                phase = "begin" if tid not in self.touching else self.rng.choice(("move", "move", "end", "cancel", "begin"))
                if self.rng.random() < 0.1:
                    phase = self.rng.choice(("begin", "move", "end", "cancel"))
                lines.append("touch %s %d %s" % (phase, tid, self.point_words(dump, near)))
                if phase in ("end", "cancel"):
                    self.touching.pop(tid, None)
                else:
                    self.touching[tid] = True
            elif r < 0.68:
                self.dt = self.rng.choice(DTS)
                lines.append("dt %s" % self.number(self.dt))
            elif r < 0.74:
                seconds = self.rng.uniform(0, min(2.0, MAX_SECONDS_FRAMES * self.dt))
                n = math.ceil(seconds / self.dt - 1e-6)
                if 0 <= n <= min(MAX_SECONDS_FRAMES, budget):
                    lines.append("seconds %s" % self.number(seconds))
                    budget -= n
            else:
                n = self.rng.choice((0, 1, 1, 2, 5, 10, 30, 60))
                lines.append("frames %d" % n)
                budget -= n
        return lines

    def round(self, dump, index):
        """The lines of one round, ending with the dump that the next round reads."""
        lines = self.state_lines(dump) + self.play_lines(dump)
        if self.rng.random() < SCREENSHOT_CHANCE:
            lines.append("screenshot frame.png")  # drawing sees what the physics made
        return lines + ["dump dump-%d.json" % index]


# ---------------------------------------------------------------------------------------------------------
# Shrinking


def shrink(still_fails, lines, budget_seconds, log):
    """The shortest script found within the time budget that still fails the same way.

    First the shortest failing prefix (binary search), then delta debugging over lines, then smaller
    `frames` counts. `still_fails(lines)` runs a candidate."""
    deadline = time.monotonic() + budget_seconds
    runs = [0]

    def test(candidate):
        runs[0] += 1
        return still_fails(candidate)

    keep = [lines[0]] if lines and lines[0].startswith("seed ") else []
    body = lines[len(keep):]
    # Shortest failing prefix, with a final dump so that a fault seen in a dump is still seen.
    lo, hi = 0, len(body)
    while lo < hi and time.monotonic() < deadline:
        mid = (lo + hi) // 2
        candidate = body[:mid] + ["dump dump-end.json"]
        if test(keep + candidate):
            hi = mid
        else:
            lo = mid + 1
    if hi < len(body):
        body = body[:hi] + ["dump dump-end.json"]
    # Delta debugging: remove chunks, halving their size down to single lines.
    n = 2
    while len(body) >= 2 and time.monotonic() < deadline:
        chunk = max(1, len(body) // n)
        removed = False
        for start in range(0, len(body), chunk):
            if time.monotonic() >= deadline:
                break
            candidate = body[:start] + body[start + chunk:]
            if candidate and test(keep + candidate):
                body = candidate
                n = max(n - 1, 2)
                removed = True
                break
        if not removed:
            if chunk == 1:
                break
            n = min(len(body), n * 2)
    # Fewer frames where many are not needed.
    for i, line in enumerate(body):
        w = line.split()
        while (w and w[0] == "frames" and int(w[1]) > 1 and time.monotonic() < deadline):
            candidate = body[:i] + ["frames %d" % (int(w[1]) // 2)] + body[i + 1:]
            if not test(keep + candidate):
                break
            body = candidate
            w = body[i].split()
    log("    shrunk to %d lines in %d runs" % (len(keep + body), runs[0]))
    return keep + body


# ---------------------------------------------------------------------------------------------------------
# Sessions


def template_sizes(ragbox, assets, names, workdir):
    """Objects in one spawned copy of each template, and the objects of the scene alone."""
    lines = ["spawn %s 0 -2000" % t for t in names["template"]] + ["frames 0", "dump dump-0.json"]
    outcome = run_script(ragbox, assets, lines, workdir)
    if outcome.fault or not outcome.dumps:
        raise RuntimeError("surveying the templates failed: %s\n%s" % (outcome.fault, outcome.detail))
    objects = outcome.dumps[0]["objects"]
    children = {}
    for o in objects:
        children.setdefault(o["parent"], []).append(o["id"])

    def subtree(i):
        return 1 + sum(subtree(c) for c in children.get(i, []))

    sizes, in_copies = {}, 0
    for o in objects:
        if o["parent"] is None and o["name"].endswith("(Clone)"):
            name = o["name"][: -len("(Clone)")]
            if name in names["template"] and name not in sizes:
                sizes[name] = subtree(o["id"])
                in_copies += sizes[name]
    return sizes, len(objects) - in_copies


def run_session(args, seed, names, sizes, base_objects, log):
    """One session: rounds of generated play from a fresh game. Returns a report dict."""
    workdir = os.path.join(args.work, "session-%d" % seed)
    frames_per_round = max(1, args.frames // args.rounds)
    gen = Generator(seed, names, frames_per_round)
    lines = ["seed %d" % seed]
    dump = None
    counts = []
    outcome = run_script(args.ragbox, args.assets, lines + ["dump dump-0.json"], workdir)
    if not outcome.fault:
        dump = outcome.dumps[0]
    played = 0
    for index in range(1, args.rounds + 1):
        if outcome.fault:
            break
        lines += gen.round(dump, index)
        cap = base_objects + sum(sizes.get(t, 0) for t in gen.spawned) + SLACK_OBJECTS
        outcome = run_script(args.ragbox, args.assets, lines, workdir, object_cap=cap)
        if outcome.dumps:
            dump = outcome.dumps[-1]
            counts = [len(d["objects"]) for d in outcome.dumps]
        played = frames_of(lines)
    report = {"seed": seed, "frames": played, "lines": len(lines), "counts": counts,
              "spawns": len(gen.spawned), "fault": outcome.fault}
    if outcome.fault:
        log("  seed %d: FAULT %s after %d frames" % (seed, outcome.fault, played))
        log("    " + outcome.detail.strip().replace("\n", "\n    ")[:2000])
        failing = os.path.join(args.out, "fault-seed%d.txt" % seed)
        with open(failing, "w") as f:
            f.write("\n".join(lines) + "\n")
        report["script"] = failing
        if args.shrink_seconds > 0:
            signature = outcome.fault
            cap_for_shrink = base_objects + sum(sizes.values()) * len(gen.spawned) + SLACK_OBJECTS

            def still_fails(candidate):
                result = run_script(args.ragbox, args.assets, candidate, os.path.join(workdir, "shrink"),
                                    object_cap=cap_for_shrink)
                return result.fault == signature

            small = shrink(still_fails, lines, args.shrink_seconds, log)
            shrunk = os.path.join(args.out, "fault-seed%d-shrunk.txt" % seed)
            with open(shrunk, "w") as f:
                f.write("\n".join(small) + "\n")
            report["shrunk"] = shrunk
            log("    shrunk script (%s):\n      %s" % (shrunk, "\n      ".join(small)))
    else:
        log("  seed %d: clean, %d frames, %d spawns, objects per round %s" %
            (seed, played, len(gen.spawned), " ".join(str(c) for c in counts)))
    return report


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--ragbox", required=True, help="the game executable (a sanitizer build is best)")
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "assets"))
    parser.add_argument("--seeds", default="1,2,3", help="comma-separated session seeds, or FIRST-LAST")
    parser.add_argument("--frames", type=int, default=2000, help="frames of play per session")
    parser.add_argument("--rounds", type=int, default=10, help="rounds per session (each reads a dump)")
    parser.add_argument("--out", default=None, help="folder for failing scripts (default: a temporary one)")
    parser.add_argument("--shrink-seconds", type=float, default=300, help="time to shrink each fault")
    parser.add_argument("--summary", default=None, help="write the session reports as JSON here")
    args = parser.parse_args()
    if "-" in args.seeds:
        first, last = args.seeds.split("-")
        seeds = list(range(int(first), int(last) + 1))
    else:
        seeds = [int(s) for s in args.seeds.split(",") if s]
    if not os.access(args.ragbox, os.X_OK) or args.rounds < 1 or args.frames < 1:
        parser.error("need an executable --ragbox, --rounds >= 1 and --frames >= 1")
    args.ragbox = os.path.abspath(args.ragbox)
    args.assets = os.path.abspath(args.assets)
    args.work = tempfile.mkdtemp(prefix="ragbox-soak-")
    args.out = os.path.abspath(args.out or args.work)
    os.makedirs(args.out, exist_ok=True)

    def log(text):
        print(text, flush=True)

    names = asset_names(args.assets)
    started = time.monotonic()
    sizes, base = template_sizes(args.ragbox, args.assets, names, os.path.join(args.work, "survey"))
    log("soak: %d templates (%s), %d scene objects; %d sessions of %d frames in %d rounds" %
        (len(names["template"]), ", ".join(names["template"]), base, len(seeds), args.frames, args.rounds))
    reports = [run_session(args, seed, names, sizes, base, log) for seed in seeds]
    faults = [r for r in reports if r["fault"]]
    total = sum(r["frames"] for r in reports)
    peak = max((max(r["counts"]) for r in reports if r["counts"]), default=0)
    # The largest resident size that any one run of the game reached (Linux reports kilobytes).
    peak_rss_mib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
    log("soak: %d frames in %d sessions, %d spawns, peak %d live objects, peak RSS %.0f MiB, %d faults, %.0f s" %
        (total, len(reports), sum(r["spawns"] for r in reports), peak, peak_rss_mib, len(faults),
         time.monotonic() - started))
    if args.summary:
        with open(args.summary, "w") as f:
            json.dump(reports, f, indent=1)
    if not faults:
        shutil.rmtree(args.work, ignore_errors=True)
    else:
        log("soak: failing scripts are in " + args.out)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
