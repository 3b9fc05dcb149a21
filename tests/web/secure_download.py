"""The web game's downloads over https, in a real browser.

Serves a promotion list and its picture over https on 127.0.0.1 with a certificate made for this run, and
starts Chromium trusting that certificate's key alone. A test copy of the page passes `--promo-list` to the
game (the shipped page names no download address). The banner must show the downloaded picture; every
refusal must read as a failed download, with no promotion and the game playing on: a list over the size
limit (cut off before the rest of it arrives), a list without the cross-origin header, a missing list, a
redirect to plain http, a picture without the cross-origin header, a picture at a plain http address and a
picture address that does not parse.
"""

import base64
import dataclasses
import functools
import http.server
import json
import os
import shutil
import ssl
import struct
import subprocess
import tempfile
import threading
import time
import zlib

import devtools
import game_page

# The game's own limit for a list, and what the endless list may send before the test gives up on it.
LIST_LIMIT = 64 * 1024
ENDLESS_BOUND = 8 * 1024 * 1024
PICTURE_COLOUR = (220, 90, 40)
STORE_LINK = "https://play.example.com/store/apps/details?id=com.example.other"
# The page's arguments in the built page; the test copy adds the list address after them.
PAGE_ARGUMENTS = "arguments: args,"
# Keeps the page's uncaught errors, from before the page's own scripts run.
RECORD_ERRORS = """window.ragboxPageErrors = [];
window.addEventListener('error', (e) => window.ragboxPageErrors.push(e.message));
window.addEventListener('unhandledrejection', (e) => window.ragboxPageErrors.push(String(e.reason)));"""


def make_certificate(folder):
    """Makes a key and a self-signed certificate for 127.0.0.1; returns their paths and the key's pin
    (the base64 SHA-256 of the public key's SPKI, as Chromium's --ignore-certificate-errors-spki-list
    wants it)."""
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1"], check=True, capture_output=True, timeout=60)
    spki = subprocess.run(["openssl", "x509", "-in", cert, "-noout", "-pubkey"], check=True,
                          capture_output=True, timeout=60).stdout
    der = subprocess.run(["openssl", "pkey", "-pubin", "-outform", "der"], input=spki, check=True,
                         capture_output=True, timeout=60).stdout
    digest = subprocess.run(["openssl", "dgst", "-sha256", "-binary"], input=der, check=True,
                            capture_output=True, timeout=60).stdout
    return cert, key, base64.b64encode(digest).decode()


def png_bytes(width, height):
    """A PNG picture of PICTURE_COLOUR, built by hand (8-bit RGB, no filter)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(b"\x00" + bytes(PICTURE_COLOUR) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


def promo_list(picture):
    """A list in the game's marker format whose first slot (weight 100) promotes STORE_LINK with
    `picture`; the other slots are empty."""
    slots = [(STORE_LINK, picture, 100)] + [("", "", 0)] * 4
    text = "Promoted games\n"
    for i, (link, image, _) in enumerate(slots):
        link_number = "" if i == 0 else str(2 * i + 1)
        text += f"POCETAK{link_number}!!!{link}KRAJ{link_number}!!!\n"
        text += f"POCETAK{2 * i + 2}!!!{image}KRAJ{2 * i + 2}!!!\n"
    for i, (_, _, weight) in enumerate(slots):
        text += f"START{i + 1}!!!{weight}END{i + 1}!!!\n"
    return text.encode()


class Site:
    """What a server answers: fixed files (path to body, content type and whether cross-origin reads are
    allowed), the endless list, and a log of the requests and of how far the endless list got."""

    def __init__(self):
        self.files = {}
        self.redirects = {}
        self.requests = []
        self.endless_sent = None  # bytes of the endless list sent when the reader hung up
        self.lock = threading.Lock()

    def add(self, path, body, kind="text/plain", cross_origin=True):
        """Serves `body` at `path`, with the cross-origin header unless told otherwise."""
        self.files[path] = (body, kind, cross_origin)

    def redirect(self, path, location):
        """Answers `path` with a redirect to `location`."""
        self.redirects[path] = location

    def seen(self, path):
        """True once `path` was asked for."""
        with self.lock:
            return path in self.requests


class SiteHandler(http.server.BaseHTTPRequestHandler):
    """Serves a Site; the endless list (/endless.txt) is a valid list followed by spaces that never end
    (bounded by ENDLESS_BOUND)."""

    def __init__(self, *args, site, **kwargs):
        self.site = site
        super().__init__(*args, **kwargs)

    def do_GET(self):
        """Logs the request and answers it: the endless list, a redirect, a file, or 404."""
        with self.site.lock:
            self.site.requests.append(self.path)
        if self.path == "/endless.txt":
            self.send_endless()
            return
        if self.path in self.site.redirects:
            self.send_response(302)
            self.send_header("Location", self.site.redirects[self.path])
            self.send_header("Access-Control-Allow-Origin", "*")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if self.path not in self.site.files:
            self.send_response(404)
            self.send_header("Access-Control-Allow-Origin", "*")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        body, kind, cross_origin = self.site.files[self.path]
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        if cross_origin:
            self.send_header("Access-Control-Allow-Origin", "*")
        self.end_headers()
        self.wfile.write(body)

    def send_endless(self):
        """Sends the list without a length, then spaces in small steps until the reader hangs up."""
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Access-Control-Allow-Origin", "*")
        self.end_headers()
        sent = 0
        head = self.site.files["/list.txt"][0]
        try:
            self.wfile.write(head)
            sent = len(head)
            step = b" " * 16384
            while sent < ENDLESS_BOUND:
                self.wfile.write(step)
                self.wfile.flush()
                sent += len(step)
                time.sleep(0.01)
        except OSError:  # the reader hung up (a broken pipe, a reset, a TLS error)
            pass
        with self.site.lock:
            self.site.endless_sent = sent

    def log_message(self, *args):
        """Quiet: the requests are kept in the Site."""


def start_server(site, context=None):
    """Serves `site` on 127.0.0.1 at a free port, over TLS when a context is given."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(SiteHandler, site=site))
    if context:
        server.socket = context.wrap_socket(server.socket, server_side=True)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def write_test_page(web_dir, name, list_address):
    """A copy of the page whose game reads `list_address`: the built page's arguments plus --promo-list."""
    with open(os.path.join(web_dir, "ragbox.html"), encoding="utf-8") as f:
        page = f.read()
    devtools.check(page.count(PAGE_ARGUMENTS) == 1, f"the page has no single '{PAGE_ARGUMENTS}' to extend")
    extended = f"arguments: args.concat(['--promo-list', {json.dumps(list_address)}]),"
    with open(os.path.join(web_dir, name), "w", encoding="utf-8") as f:
        f.write(page.replace(PAGE_ARGUMENTS, extended))


def banner(dump):
    """The promotion banner's state: its behaviour's fields, whether its picture shows, the frame."""
    promo, frame = game_page.by_name(dump, "promoBanner"), game_page.by_name(dump, "okvir")
    devtools.check(promo is not None and frame is not None, "the scene has no promotion banner")
    return promo["behaviours"]["LoadCustomAd"], promo["sprite"], frame["active"]


def pixel_at(browser, x, y):
    """The colour (red, green, blue) that the page shows at (x, y), from a screenshot of that one pixel."""
    shot = browser.send("Page.captureScreenshot", format="png",
                        clip={"x": x, "y": y, "width": 1, "height": 1, "scale": 1})
    data = base64.b64decode(shot["data"])
    pos, idat, depth = 8, b"", 3
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IHDR":
            depth = 4 if data[pos + 17] == 6 else 3  # colour type 6 has alpha
        elif kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    row = zlib.decompress(idat)
    # One pixel, one row: every PNG filter leaves it as it is (its neighbours count as zero).
    devtools.check(len(row) == 1 + depth, f"a one-pixel screenshot of {len(row)} bytes")
    return tuple(row[1:4])


def wait_for(condition, seconds, message):
    """Waits until `condition()` holds, at most `seconds`."""
    deadline = time.time() + seconds
    while not condition():
        devtools.check(time.time() < deadline, message)
        time.sleep(0.1)


@dataclasses.dataclass
class Case:
    """One run of the page against one list."""

    name: str
    address: str  # the list the game reads
    list_read: bool  # the game takes the list
    shown: bool  # and shows its picture
    awaited: str  # the request that must have arrived before the outcome is judged


def play_case(browser, page_url, case, https_site, out_dir, hosts):
    """Opens the page for one case and checks the banner; a failed download must leave the game playing.

    A case whose download fails on purpose lets the browser report that failure on the console (a blocked
    cross-origin read, a missing file): such reports must name one of the test's download hosts; anything
    else on the console fails the case, and the case that shows its promotion allows nothing."""
    allowed = () if case.shown and case.list_read else (hosts.secure, hosts.plain)
    browser.expected_entry = lambda text: any(host in text for host in allowed)
    browser.expected_entries.clear()
    browser.send("Page.navigate", url=page_url)
    game = game_page.Game(browser)
    game.wait_for_frames(1, seconds=120)
    wait_for(lambda: https_site.seen(case.awaited), 30, f"{case.name}: the browser never asked for "
                                                        f"{case.awaited}")
    if case.shown:
        wait_for(lambda: banner(game.dump())[0]["loadedImg"], 30, f"{case.name}: no promotion shows")
    else:
        # The good list shows its picture within a fraction of a second once asked for.
        game.wait_game_seconds(1.5)
    fields, sprite, framed = banner(game.dump())
    devtools.check(fields["url2"] == case.address, f"{case.name}: the game reads {fields['url2']}")
    devtools.check(fields["loadedText"] == case.list_read,
             f"{case.name}: the list {'was not' if case.list_read else 'was'} read")
    devtools.check(fields["loadedImg"] == case.shown and sprite["visible"] == case.shown and framed == case.shown,
             f"{case.name}: the promotion {'does not show' if case.shown else 'shows'}: {sprite}")
    if case.shown:
        devtools.check(sprite["name"] == fields["imgPic1"] and fields["pressUrl"] == STORE_LINK,
                 f"{case.name}: the banner shows {sprite['name']} linking to {fields['pressUrl']}")
        browser.screenshot(os.path.join(out_dir, "browser-promotion.png"))
        colour = pixel_at(browser, *game_page.centre(game_page.by_name(game.dump(), "promoBanner")))
        devtools.check(all(abs(a - b) <= 8 for a, b in zip(colour, PICTURE_COLOUR)),
                 f"{case.name}: the banner's middle shows {colour}, not the downloaded picture")
        devtools.log(f"browser: the banner's middle shows {colour}, the downloaded picture's colour")
    game.wait_game_seconds(0.5)  # the game plays on after the download ended, either way
    errors = browser.evaluate("window.ragboxPageErrors")
    devtools.check(not errors, f"{case.name}: the page stopped on {errors}")
    browser.check_console(f"in the case '{case.name}'")
    for entry in browser.expected_entries:
        devtools.log(f"browser: {case.name}: the browser reported, as expected: {entry}")
    browser.expected_entry = None


def check_downloads(chromium, web_dir, out_dir):
    """Runs every case in a Chromium of its own that trusts the test certificate's key alone; a failed check
    raises devtools.Fail with the reason."""
    try:
        run_cases(chromium, web_dir, out_dir)
    except devtools.Fail as e:
        raise devtools.Fail(f"https downloads: {e}") from None


class Hosts:
    """The servers of a run on 127.0.0.1: the page over http, the promotions over https, and a plain http
    host that would serve anything the game asked of it."""

    def __init__(self, web_dir, cert, key):
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        self.secure_site, self.plain_site = Site(), Site()
        self.servers = [devtools.serve(web_dir), start_server(self.secure_site, context), start_server(self.plain_site)]
        self.page_port = self.servers[0].server_port
        self.secure = f"https://127.0.0.1:{self.servers[1].server_port}"
        self.plain = f"http://127.0.0.1:{self.servers[2].server_port}"

    def close(self):
        for server in self.servers:
            server.shutdown()
            server.server_close()


def promotion_cases(hosts):
    """Puts the lists and pictures on the hosts; returns the cases that read them, the good one first."""
    secure, plain = hosts.secure_site, hosts.plain_site
    picture = png_bytes(120, 60)
    good = promo_list(hosts.secure + "/picture.png")
    secure.add("/picture.png", picture, "image/png")
    secure.add("/list.txt", good)
    secure.add("/big.txt", good + b" " * LIST_LIMIT)
    secure.add("/no-cors.txt", good, cross_origin=False)
    secure.redirect("/to-plain.txt", hosts.plain + "/list.txt")
    secure.add("/picture-no-cors.png", picture, "image/png", cross_origin=False)
    secure.add("/picture-no-cors.txt", promo_list(hosts.secure + "/picture-no-cors.png"))
    secure.add("/plain-picture.txt", promo_list(hosts.plain + "/picture.png"))
    secure.add("/bad-picture.txt", promo_list("https://[bad/picture.png"))
    plain.add("/list.txt", good)
    plain.add("/picture.png", picture, "image/png")
    at = hosts.secure
    return [
        Case("list and picture", at + "/list.txt", True, True, "/picture.png"),
        Case("a list over the size limit", at + "/big.txt", False, False, "/big.txt"),
        Case("a list that never ends", at + "/endless.txt", False, False, "/endless.txt"),
        Case("a list without the cross-origin header", at + "/no-cors.txt", False, False, "/no-cors.txt"),
        Case("a missing list", at + "/missing.txt", False, False, "/missing.txt"),
        Case("a redirect to a plain http address", at + "/to-plain.txt", False, False, "/to-plain.txt"),
        Case("a picture without the cross-origin header", at + "/picture-no-cors.txt", True, False,
             "/picture-no-cors.png"),
        Case("a picture at a plain http address", at + "/plain-picture.txt", True, False, "/plain-picture.txt"),
        Case("a picture address that does not parse", at + "/bad-picture.txt", True, False, "/bad-picture.txt"),
    ]


def start_browser(chromium, work, out_dir, pin):
    """A Chromium that trusts the key `pin` besides its own store, and keeps the page's uncaught errors."""
    profile = os.path.join(work, "profile")
    os.mkdir(profile)
    browser = devtools.Browser(chromium, profile, os.path.join(out_dir, "chromium-https.log"),
                         extra_args=[f"--ignore-certificate-errors-spki-list={pin}"])
    browser.send("Page.enable")
    browser.send("Page.addScriptToEvaluateOnNewDocument", source=RECORD_ERRORS)
    browser.viewport(game_page.VIEW_W, game_page.VIEW_H)
    return browser


def check_nothing_else_downloaded(hosts):
    """After every case: only the good list led to a picture, no plain http picture was asked for, and the
    endless list was cut off soon after the limit."""
    devtools.check(hosts.secure_site.requests.count("/picture.png") == 1, "a refused list still led to its picture")
    devtools.check("/picture.png" not in hosts.plain_site.requests, "a plain http address was downloaded")
    site = hosts.secure_site
    wait_for(lambda: site.endless_sent is not None, 30, "the endless list was never cut off")
    devtools.log(f"browser: the endless list was cut off after {site.endless_sent / 1024:.0f} KiB")
    devtools.check(site.endless_sent < 16 * LIST_LIMIT,
             f"the endless list was read to {site.endless_sent} bytes: the limit came too late")


def run_cases(chromium, web_dir, out_dir):
    """Serves the lists and pictures, and plays each case in turn."""
    work = tempfile.mkdtemp(prefix="ragbox-https-")
    hosts = browser = None
    try:
        cert, key, pin = make_certificate(work)
        hosts = Hosts(web_dir, cert, key)
        cases = promotion_cases(hosts)
        browser = start_browser(chromium, work, out_dir, pin)
        for i, case in enumerate(cases):
            name = f"ragbox-test-promo-{i}.html"
            write_test_page(web_dir, name, case.address)
            play_case(browser, f"http://127.0.0.1:{hosts.page_port}/{name}", case, hosts.secure_site, out_dir,
                      hosts)
            outcome = ("the picture shows" if case.shown else
                       "list read, picture refused" if case.list_read else "list refused")
            devtools.log(f"browser: https download, {case.name}: {outcome}")
        check_nothing_else_downloaded(hosts)
    finally:
        if browser:
            browser.close()
        if hosts:
            hosts.close()
        shutil.rmtree(work, ignore_errors=True)

if __name__ == "__main__":
    # Alone, against a web build that exists: secure_download.py WEB_DIR OUT_DIR
    import sys

    os.makedirs(sys.argv[2], exist_ok=True)
    check_downloads(devtools.find_chromium(), os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    devtools.log("1 passed, 0 failed")
