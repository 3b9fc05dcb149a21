"""Headless Chromium driven through the DevTools protocol, and the small pieces every browser check shares."""

import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import threading
import time
import urllib.request

# python3-websocket is pure Python: Debian's copy serves a Python of another installation too.
DEBIAN_PYTHON_PACKAGES = "/usr/lib/python3/dist-packages"
if os.path.isdir(DEBIAN_PYTHON_PACKAGES) and DEBIAN_PYTHON_PACKAGES not in sys.path:
    sys.path.append(DEBIAN_PYTHON_PACKAGES)


def log(*parts):
    """Prints one line of the test's report at once (the test command shows it as it comes)."""
    print(*parts, flush=True)


def find_chromium():
    """The path of an installed Chromium, or None."""
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Fail(Exception):
    """A check of the browser test failed; the message says what was expected."""


def check(condition, message):
    """Fails the test with the message unless the condition holds."""
    if not condition:
        raise Fail(message)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Serves files without logging each request; WebAssembly with the type browsers require."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        """Logs nothing."""
        pass


def serve(directory):
    """Serves the directory on 127.0.0.1 at a free port; returns the server (shut down by the caller)."""
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """Headless Chromium with one page, driven through the DevTools protocol.

    It keeps every error and warning the page's console reports, from the first page on, in
    `console_errors`: console.error and console.warn calls, uncaught exceptions, and the browser's own log
    entries of those levels (a missing favicon, a refused request header, a failed download of the page).
    """

    def __init__(self, chromium, profile, log_path, extra_args=()):
        """Starts Chromium with a fresh profile folder; `extra_args` are added to its command line."""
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
        self.console_errors = []
        self.deprecations = []
        # Set by a check that makes a download fail on purpose: the browser's own report of that failure
        # (a blocked cross-origin read, a 404) is expected there, and kept in expected_entries instead.
        self.expected_entry = None
        self.expected_entries = []
        self.send("Runtime.enable")
        self.send("Log.enable")

    def send(self, method, **params):
        """Sends one DevTools command and returns its result; events that come first are noted."""
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            reply = json.loads(self.ws.recv())
            if "method" in reply:
                self._note_event(reply["method"], reply.get("params", {}))
            elif reply.get("id") == self.next_id:
                check("error" not in reply, f"{method}: {reply.get('error')}")
                return reply.get("result", {})

    def _note_event(self, method, params):
        """Keeps what a console or exception event reports."""
        if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert", "warning"):
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console_errors.append(f"console.{params['type']}: {text}")
        elif method == "Log.entryAdded" and params.get("entry", {}).get("level") in ("error", "warning"):
            entry = params["entry"]
            text = f"{entry.get('source')} {entry['level']}: {entry.get('text')} {entry.get('url', '')}".strip()
            # SDL 2's browser audio plays through a ScriptProcessorNode, which Chromium calls deprecated
            # on every start; moving it to an AudioWorklet would mean another audio backend for SDL. It is
            # said, not counted.
            if entry.get("source") == "deprecation" and "ScriptProcessorNode" in entry.get("text", ""):
                if text not in self.deprecations:
                    self.deprecations.append(text)
                    log(f"browser: noted, not counted: {text}")
            elif self.expected_entry and self.expected_entry(text):
                self.expected_entries.append(text)
            else:
                self.console_errors.append(text)
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.console_errors.append(details.get("exception", {}).get("description") or details.get("text"))

    def check_console(self, where):
        """Fails when the page's console has reported an error or a warning so far."""
        self.evaluate("0")  # reads the events that arrived since the last command
        check(not self.console_errors,
              f"the page's console reported errors or warnings {where}: {self.console_errors}")

    def evaluate(self, expression):
        """Runs JavaScript in the page and returns its value (awaiting a promise)."""
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        check("exceptionDetails" not in result, f"{expression}: {result.get('exceptionDetails')}")
        return result["result"].get("value")

    def navigate(self, url):
        """Opens the address in the page."""
        self.send("Page.navigate", url=url)

    def viewport(self, width, height):
        """Makes the page a phone's screen of that size, with touch."""
        # With remote debugging the window's size is not the page's; touches outside the page are dropped.
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=True, screenOrientation={"type": "landscapePrimary" if width >= height
                                                  else "portraitPrimary", "angle": 0})
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def touch(self, kind, x=None, y=None):
        """One finger: touchStart or touchMove at page pixel x, y, or touchEnd."""
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 0, "radiusX": 4, "radiusY": 4,
                                                   "force": 1}]
        self.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def fingers(self, kind, points):
        """Several fingers at once: touchStart or touchMove with every finger's page pixel, in order (the
        first is finger 0), or touchEnd lifting them all."""
        touch_points = [] if kind == "touchEnd" else [
            {"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1} for i, (x, y) in enumerate(points)]
        self.send("Input.dispatchTouchEvent", type=kind, touchPoints=touch_points)

    def screenshot(self, path):
        """Writes what the page shows now as a PNG file."""
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        """Closes the connection and ends Chromium."""
        try:
            self.ws.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            self._log.close()
