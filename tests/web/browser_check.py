#!/usr/bin/env python3
"""The browser check: both programs' pages in headless Chromium, played
step by step, each resulting picture compared pixel for pixel with the
headless backend's picture of the same steps (made by the native build's
screenshot tool), outside the mouse arrow.

    tests/web/browser_check.py SITE_FOLDER SCREENSHOT_TOOL [--out FOLDER] [--figures [--native BENCH]]

SITE_FOLDER is the web build's site (build/web/site), SCREENSHOT_TOOL the
native build's data/screenshot. --out keeps every picture (the browser's,
the reference and a difference map) for a look; --figures also measures
the first picture after load, the heavy paths (with --native, beside the
native bench_programs' figures of the same work) and the idle page's CPU
time (benchmarks, printed, never failing the check).

The steps are the screenshot tool's (tools/screenshot.cpp). In the
browser each step waits for a settled page first: the plotter waiting for
input with its picture shown; the game, which never waits, by its frames:
a step at time T of a game at F ms a frame is sent during frame
floor(T / F) + 1, which is where the virtual clock of the headless run
puts it (the game's start-up takes less than half a frame there, and the
steps stand in the middle of frames).
"""

import argparse
import json
import os
import subprocess
import sys
import statistics
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Chromium, ChromiumError, decode_png, serve  # noqa: E402

CURSOR_W, CURSOR_H = 11, 17

# name, program, command line, steps. The mouse goes to a place before it
# clicks there: which of a program's polls takes a click that comes with
# a move decides whether what lies under the mouse lights up first, and
# that differs between a real and a virtual clock.
CASES = [
    ("plotter-start", "plotter", [], ["@wait:20"]),
    ("plotter-menu", "plotter", [], ["@wait:20", "@move:47,10", "@wait:30", "@click:47,10", "@wait:30"]),
    ("plotter-create", "plotter", [],
     ["@wait:20", "@move:47,10", "@wait:30", "@click:47,10", "@wait:30", "@move:30,38", "@wait:30", "@click:30,38", "@wait:30",
      "@type:sin(x)*3-x/2",
      "@wait:30", "@enter", "@wait:1000"]),
    ("plotter-3d", "plotter", ["sin(x)*3"],
     ["@wait:2000", "@move:47,10", "@wait:30", "@click:47,10", "@wait:30", "@move:30,110", "@wait:30", "@click:30,110", "@wait:30",
      "@enter", "@wait:60", "@enter", "@wait:60", "@enter", "@wait:3000", "@type:-", "@wait:200",
      "@type: ", "@wait:3000"]),
    ("plotter-russian", "plotter", ["--lang=ru", "--style=2", "x*x/4"],
     ["@wait:20", "@move:47,10", "@wait:30", "@click:47,10", "@wait:30", "@move:30,38", "@wait:30", "@click:30,38", "@wait:30",
      "@type:\u0441\u0438\u043d\u0443\u0441 \u0438 \u043a\u043e\u0441\u0438\u043d\u0443\u0441 \u0401\u0436",
      "@wait:30"]),
    ("duel-start", "duel", ["--size=12", "--seed=7", "--frame-ms=50"], ["@wait:225"]),
    ("duel-held", "duel", ["--size=12", "--seed=7", "--frame-ms=50"],
     ["@wait:225", "@down:17", "@wait:300", "@up:17", "@down:205", "@wait:150", "@up:205",
      "@down:200", "@wait:200", "@up:200", "@down:29", "@wait:100", "@up:29", "@wait:100"]),
]

# Pages whose program ends: the address and the steps, then the page's text.
ENDINGS = [
    ("duel-bad-size", "duel.html?size=1&seed=7", [],
     "duel: --size must be a whole number from 2 to 100, not '1'"),
    ("plotter-bad-expression", "plotter.html?f=sin(x", [],
     "plotter: expression 1 'sin(x': "),
    ("plotter-unknown-option", "plotter.html?colour=red", [], "plotter: unknown option '--colour'"),
    ("plotter-render-refused", "plotter.html?render=x.png", [],
     "plotter: --render is not available in the browser"),
    ("plotter-help", "plotter.html?help", [], "Usage: plotter [OPTION]... [EXPRESSION]..."),
    ("plotter-esc", "plotter.html", ["@wait:20", "@esc"], "The program has ended. Reload to start again."),
    ("duel-esc", "duel.html?size=5&frame-ms=20", ["@wait:50", "@down:1"],
     "The program has ended. Reload to start again."),
]

HELD_KEYS = {1: ("Escape", 27), 17: ("KeyW", 87), 31: ("KeyS", 83), 30: ("KeyA", 65), 32: ("KeyD", 68),
             29: ("ControlLeft", 17), 157: ("ControlRight", 17), 200: ("ArrowUp", 38),
             208: ("ArrowDown", 40), 203: ("ArrowLeft", 37), 205: ("ArrowRight", 39)}
EXTENDED = {0x48: ("ArrowUp", 38), 0x50: ("ArrowDown", 40), 0x4B: ("ArrowLeft", 37),
            0x4D: ("ArrowRight", 39), 0x47: ("Home", 36), 0x4F: ("End", 35), 0x49: ("PageUp", 33),
            0x51: ("PageDown", 34), 0x52: ("Insert", 45), 0x53: ("Delete", 46)}


def page_query(args):
    """The page address of a command line: --name=value as name=value, an
    expression as f=TEXT."""
    from urllib.parse import quote
    parts, expressions = [], []
    for a in args:
        if a.startswith("--"):
            name, _, value = a[2:].partition("=")
            parts.append(quote(name) + ("=" + quote(value, safe=",") if value else ""))
        else:
            expressions.append("f=" + quote(a, safe=""))
    query = "&".join(parts + expressions)
    return "?" + query if query else ""


def reference(tool, program, args, steps, path):
    """The headless backend's picture: the screenshot tool, with typed text
    in code page 866 as the keyboard types it."""
    argv = [tool.encode(), path.encode(), program.encode()] + [a.encode() for a in args]
    for s in steps:
        argv.append(b"@type:" + s[6:].encode("cp866") if s.startswith("@type:") else s.encode())
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
    return decode_png(open(path, "rb").read())


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)

    def chunk(kind, body):
        return (len(body).to_bytes(4, "big") + kind + body +
                zlib.crc32(kind + body).to_bytes(4, "big"))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", width.to_bytes(4, "big") + height.to_bytes(4, "big") +
                                               bytes([8, 2, 0, 0, 0])) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


class Page:
    """One program's page in the browser, played step by step."""

    def __init__(self, browser, url):
        self.b = browser
        self.b.navigate(url)
        self.mouse = (0, 0)       # framebuffer pixels, where the program's arrow stands
        self.clock = 0            # the steps' time, ms
        deadline = time.monotonic() + 30
        while not self.b.evaluate("!!(window.Module && Module.velkorin && Module.velkorin.state.presents > 0)"):
            if time.monotonic() > deadline:
                raise ChromiumError("the page showed no picture: %s" % self.b.evaluate(
                    "document.getElementById('message').textContent"))
            time.sleep(0.02)
        self.frame_ms = 0
        self.frame_h = 480

    def state(self):
        return self.b.evaluate("JSON.stringify(Object.assign({queued: Module.velkorin.events.length, "
                               "ended: Module.velkorin.ended, "
                               "w: Module.velkorin.screenW, h: Module.velkorin.screenH}, "
                               "Module.velkorin.state))")

    def settle(self):
        """Until the program waits for input with nothing queued and its
        picture stays the same for a moment."""
        deadline = time.monotonic() + 120
        last = None
        while time.monotonic() < deadline:
            s = json.loads(self.state())
            if s["ended"]:
                raise ChromiumError("the program has ended")
            quiet = s["waiting"] and s["queued"] == 0
            if quiet and last is not None and s["presents"] == last:
                return
            last = s["presents"] if quiet else None
            time.sleep(0.05)
        raise ChromiumError("the page did not settle")

    def in_delay_at(self, t):
        """Until the game is in the delay that spans the steps' time t: the
        sum of its delays' milliseconds, as the headless clock counts them."""
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            s = json.loads(self.state())
            if s["ended"]:
                raise ChromiumError("the program has ended")
            if s["delayClock"] > t:
                raise ChromiumError("the game is past %d ms (at %d)" % (t, s["delayClock"]))
            if s["inDelay"] and s["delayClock"] <= t < s["delayClock"] + s["delayMs"]:
                return
            time.sleep(0.002)
        raise ChromiumError("the game never reached %d ms" % t)

    def before_steps(self):
        if self.frame_ms:
            self.in_delay_at(self.clock)
        else:
            self.settle()

    def steps(self, group):
        """Steps that stand at one instant: sent together, taken at once."""
        self.before_steps()
        self.b.evaluate("Module.velkorin.gather(true)")
        for step in group:
            self.step(step)
        self.b.evaluate("Module.velkorin.gather(false)")

    def play(self, steps):
        # The steps between two waits fall at one instant: they go as one
        # batch, and each wait moves the script's clock on.
        group = []
        for s in steps + ["@wait:0"]:
            if not s.startswith("@wait:"):
                group.append(s)
                continue
            if group:
                self.steps(group)
                group = []
            self.clock += int(s[6:])

    def canvas_rect(self):
        return json.loads(self.b.evaluate(
            "JSON.stringify((function(){var r=document.getElementById('screen').getBoundingClientRect();"
            "return {x:r.left,y:r.top,w:r.width,h:r.height,"
            "sw:Module.velkorin.screenW,sh:Module.velkorin.screenH};})())"))

    def point(self, x, y):
        """Page coordinates of framebuffer pixel (x, y)'s middle."""
        r = self.canvas_rect()
        return (r["x"] + (x + 0.5) * r["w"] / r["sw"], r["y"] + (y + 0.5) * r["h"] / self.frame_h)

    def type_char(self, ch):
        if ch == " ":
            code, key, vk = "Space", " ", 32
        elif ch.isascii() and ch.isalpha():
            code, key, vk = "Key" + ch.upper(), ch, ord(ch.upper())
        elif ch.isdigit():
            code, key, vk = "Digit" + ch, ch, ord(ch)
        else:
            code, key, vk = "", ch, 0
        self.b.key("keyDown", key, code, text=ch, vk=vk)
        self.b.key("keyUp", key, code, vk=vk)

    def step(self, step):
        kind, _, arg = step[1:].partition(":")
        if kind == "type":
            for ch in arg:
                self.type_char(ch)
        elif kind == "enter":
            self.b.key("keyDown", "Enter", "Enter", text="\r", vk=13)
            self.b.key("keyUp", "Enter", "Enter", vk=13)
        elif kind == "backspace":
            self.b.key("keyDown", "Backspace", "Backspace", vk=8)
            self.b.key("keyUp", "Backspace", "Backspace", vk=8)
        elif kind == "esc":
            self.b.key("keyDown", "Escape", "Escape", vk=27)
            self.b.key("keyUp", "Escape", "Escape", vk=27)
        elif kind == "ext":
            name, vk = EXTENDED[int(arg, 16)]
            self.b.key("keyDown", name, name, vk=vk)
            self.b.key("keyUp", name, name, vk=vk)
        elif kind in ("down", "up"):
            name, vk = HELD_KEYS[int(arg)]
            key = name.replace("Left", "").replace("Right", "") if name.startswith("Control") else name
            if name.startswith("Key"):
                key = name[3:].lower()
            self.b.key("rawKeyDown" if kind == "down" else "keyUp", key, name, vk=vk)
        elif kind in ("move", "click"):
            x, y = (int(v) for v in arg.split(","))
            px, py = self.point(x, y)
            self.b.mouse("mouseMoved", px, py)
            if kind == "click":
                self.b.mouse("mousePressed", px, py, "left", 1)
                self.b.mouse("mouseReleased", px, py, "left", 0)
            self.mouse = (x, y)
        else:
            raise ValueError("unknown step " + step)

    def picture(self):
        r = self.canvas_rect()
        width, height, rows = self.b.screenshot(0, 0, *self.viewport)
        x0, y0 = int(r["x"]), int(r["y"])
        return [row[x0:x0 + r["sw"]] for row in rows[y0:y0 + r["sh"]]], r["sw"], r["sh"]


def compare(shot, ref, mask):
    """The pixels that differ outside the mask rectangle (x0, y0, x1, y1)."""
    w, h, ref_rows = ref
    rows, sw, sh = shot
    if (sw, sh) != (w, h):
        return None
    differ = []
    for y in range(h):
        for x in range(w):
            if mask[0] <= x < mask[2] and mask[1] <= y < mask[3]:
                continue
            if rows[y][x] != ref_rows[y][x]:
                differ.append((x, y))
    return differ


def run_case(browser, base, tool, out, case, viewport):
    name, program, args, steps = case
    ref_path = os.path.join(out, name + "-headless.png")
    ref = reference(tool, program, args, steps, ref_path)
    page = Page(browser, base + program + ".html" + page_query(args))
    page.viewport = viewport
    if program == "duel":
        page.frame_ms = next(int(a.split("=")[1]) for a in args if a.startswith("--frame-ms="))
        page.frame_h = 350
    page.play(steps)
    # The picture once the last step has taken effect: for the game, where
    # the headless run ends, five seconds of its clock after the last step.
    if page.frame_ms:
        page.in_delay_at(page.clock + 5000)
    else:
        page.settle()
    shot = page.picture()
    # The arrow in the shown picture's rows.
    mx, my = page.mouse
    frame_h = 350 if program == "duel" else ref[1]
    top = my * ref[1] // frame_h
    mask = (mx, top, mx + CURSOR_W, (my + CURSOR_H) * ref[1] // frame_h + 1)
    differ = compare(shot, ref, mask)
    write_png(os.path.join(out, name + "-browser.png"), shot[1], shot[2], shot[0])
    if differ is None:
        return "%s: the browser shows %d x %d, the headless backend %d x %d" % (
            name, shot[1], shot[2], ref[0], ref[1])
    if differ:
        xs, ys = [p[0] for p in differ], [p[1] for p in differ]
        return "%s: %d pixels differ, within (%d, %d) - (%d, %d)" % (
            name, len(differ), min(xs), min(ys), max(xs), max(ys))
    return None


def run_ending(browser, base, ending):
    name, address, steps, expected = ending
    browser.navigate(base + address)
    deadline = time.monotonic() + 30
    while not browser.evaluate("!!(window.Module && Module.velkorin && (Module.velkorin.state.presents > 0 "
                               "|| Module.velkorin.ended))"):
        if time.monotonic() > deadline:
            return "%s: the page neither showed a picture nor ended" % name
        time.sleep(0.02)
    if steps:
        page = Page.__new__(Page)
        page.b, page.mouse, page.clock, page.viewport = browser, (0, 0), 0, None
        page.frame_ms = 20 if name.startswith("duel") else 0
        page.frame_h = 350 if page.frame_ms else 480
        page.play(steps)
    while not browser.evaluate("Module.velkorin.ended"):
        if time.monotonic() > deadline:
            return "%s: the program did not end" % name
        time.sleep(0.02)
    text = browser.evaluate("document.getElementById('message').innerText")
    shown = browser.evaluate("!document.getElementById('message').hidden && "
                             "document.getElementById('screen').hidden")
    if expected not in text or not shown:
        return "%s: the page shows %r" % (name, text)
    return None


def click_element(browser, element_id):
    r = json.loads(browser.evaluate(
        "JSON.stringify(document.getElementById('%s').getBoundingClientRect())" % element_id))
    x, y = r["x"] + r["width"] / 2, r["y"] + r["height"] / 2
    browser.mouse("mouseMoved", x, y)
    browser.mouse("mousePressed", x, y, "left", 1)
    browser.mouse("mouseReleased", x, y, "left", 0)


def wait_for(browser, expression, seconds=5):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if browser.evaluate(expression):
            return True
        time.sleep(0.02)
    return False


def run_fullscreen(browser, base, viewport):
    """The Full screen button puts the program's stage on the whole screen,
    the canvas at a whole multiple there, and the program goes on."""
    page = Page(browser, base + "plotter.html")
    page.viewport = viewport
    page.settle()
    click_element(browser, "fullscreen")
    if not wait_for(browser, "!!document.fullscreenElement && document.fullscreenElement.id === 'stage'"):
        return "fullscreen: the button did not put the stage on the whole screen"
    width = browser.evaluate("document.getElementById('screen').getBoundingClientRect().width")
    if width % 640 != 0:
        return "fullscreen: the canvas is %s pixels wide, not a whole multiple of 640" % width
    page.play(["@move:47,10", "@click:47,10"])
    page.settle()
    if browser.evaluate("Module.velkorin.ended"):
        return "fullscreen: the program ended"
    browser.evaluate("document.exitFullscreen()")
    if not wait_for(browser, "!document.fullscreenElement"):
        return "fullscreen: the page did not leave full screen"
    return None


# The page's view of a hidden tab, as the browser gives it: the document's
# visibility and its change event (a headless browser never hides a tab).
HIDE = ("Object.defineProperty(document, 'hidden', {configurable: true, get: function () { return true; }});"
        "Object.defineProperty(document, 'visibilityState', {configurable: true, get: function () { return 'hidden'; }});"
        "document.dispatchEvent(new Event('visibilitychange'))")
SHOW = "delete document.hidden; delete document.visibilityState; document.dispatchEvent(new Event('visibilitychange'))"


def run_hidden(browser, base):
    """A hidden tab pauses the game and lets go of its held keys; shown
    again, the game goes on."""
    page = Page(browser, base + "duel.html?size=12&seed=7&frame-ms=20")
    delays = "Module.velkorin.state.delays"
    if not wait_for(browser, delays + " > 5"):
        return "duel-hidden: the game did not start"
    browser.key("rawKeyDown", "w", "KeyW", vk=87)
    if not wait_for(browser, "Object.keys(Module.velkorin.held).length === 1"):
        return "duel-hidden: the held key did not reach the page"
    browser.evaluate(HIDE)
    time.sleep(0.1)
    paused = browser.evaluate(delays)
    time.sleep(0.5)
    problem = None
    if browser.evaluate(delays) > paused:
        problem = "duel-hidden: the game went on in a hidden tab (%d frames)" % (browser.evaluate(delays) - paused)
    elif browser.evaluate("Object.keys(Module.velkorin.held).length") != 0:
        problem = "duel-hidden: the held key is still held in a hidden tab"
    browser.evaluate(SHOW)
    if not problem and not wait_for(browser, delays + " > %d" % (paused + 5)):
        problem = "duel-hidden: the game did not go on when shown again"
    if not problem and browser.evaluate("Module.velkorin.ended"):
        problem = "duel-hidden: the game ended"
    browser.key("keyUp", "w", "KeyW", vk=87)
    del page
    return problem


PAGE_CHECKS = [("fullscreen", lambda browser, base, viewport: run_fullscreen(browser, base, viewport)),
               ("duel-hidden", lambda browser, base, viewport: run_hidden(browser, base))]


def run_save(browser, base, tool, out, viewport):
    """The Save picture button: a download named as Print Screen names the
    file, holding the picture as shown without the mouse arrow."""
    import re
    downloads = os.path.join(out, "downloads")
    os.makedirs(downloads, exist_ok=True)
    browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads,
                                                 "eventsEnabled": True}, session=False)
    ref = reference(tool, "plotter", [], ["@wait:20"], os.path.join(out, "save-headless.png"))
    page = Page(browser, base + "plotter.html")
    page.viewport = viewport
    page.settle()
    r = json.loads(browser.evaluate("JSON.stringify(document.getElementById('save').getBoundingClientRect())"))
    x, y = r["x"] + r["width"] / 2, r["y"] + r["height"] / 2
    browser.mouse("mouseMoved", x, y)
    browser.mouse("mousePressed", x, y, "left", 1)
    browser.mouse("mouseReleased", x, y, "left", 0)
    begin = browser.wait_event("Browser.downloadWillBegin")
    name = begin["params"]["suggestedFilename"]
    if not re.fullmatch(r"plotter-\d{8}-\d{6}\.png", name):
        return "save-picture: the file is named %r" % name
    while True:
        progress = browser.wait_event("Browser.downloadProgress")
        if progress["params"]["state"] == "completed":
            break
        if progress["params"]["state"] == "canceled":
            return "save-picture: the download was cancelled"
    path = os.path.join(downloads, name)
    deadline = time.monotonic() + 10
    while not os.path.exists(path) and time.monotonic() < deadline:
        time.sleep(0.05)
    saved = decode_png(open(path, "rb").read())
    if saved[:2] != ref[:2] or saved[2] != ref[2]:
        return "save-picture: the saved picture is not the headless backend's"
    return None


# The canvas's pixels as base64 RGB bytes.
CANVAS_RGB = ("(function () { var c = document.getElementById('screen');"
              " var d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data, s = '';"
              " for (var i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);"
              " return btoa(s); })()")


def saved_download(browser, downloads, choose):
    """The file a save choice downloads: (its name, its bytes)."""
    browser.evaluate(choose)
    name = browser.wait_event("Browser.downloadWillBegin")["params"]["suggestedFilename"]
    while True:
        state = browser.wait_event("Browser.downloadProgress")["params"]["state"]
        if state == "completed":
            break
        if state == "canceled":
            raise ChromiumError("the download of %s was cancelled" % name)
    path = os.path.join(downloads, name)
    deadline = time.monotonic() + 10
    while not os.path.exists(path) and time.monotonic() < deadline:
        time.sleep(0.05)
    return name, open(path, "rb").read()


def run_worksheet(browser, base, tool, out, viewport):
    """The plotter's Save as… choices (the picture four times larger, each
    pixel a 4 x 4 block, and the SVG, which librsvg draws as the picture),
    the duel's lack of them, and the page printed: the picture alone, as
    wide as the paper."""
    import re
    downloads = os.path.join(out, "downloads")
    os.makedirs(downloads, exist_ok=True)
    browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads,
                                                 "eventsEnabled": True}, session=False)
    args = ["--style=2", "sin(x)", "x*x+y*y-4"]
    steps = ["@wait:20", "@enter", "@enter", "@enter", "@wait:20"]  # the implicit curve's three boxes
    ref = reference(tool, "plotter", args, steps, os.path.join(out, "worksheet-headless.png"))
    page = Page(browser, base + "plotter.html" + page_query(args))
    page.viewport = viewport
    page.play(steps)
    page.settle()
    choose = ("(function () { var s = document.getElementById('saveas'); s.value = '%d';"
              " s.dispatchEvent(new Event('change')); })()")
    name, svg = saved_download(browser, downloads, choose % 2)
    if not re.fullmatch(r"plotter-\d{8}-\d{6}\.svg", name):
        return "worksheet: the SVG is named %r" % name
    drawn = os.path.join(out, "worksheet-svg.png")
    subprocess.run(["rsvg-convert", "-w", "640", "-h", "480", "-o", drawn, os.path.join(downloads, name)],
                   check=True)
    w, h, rows = decode_png(open(drawn, "rb").read())
    differ = sum(1 for y in range(h) for x in range(w) if rows[y][x][:3] != ref[2][y][x])
    if (w, h) != ref[:2] or differ > w * h // 100:
        return "worksheet: the SVG drawn by librsvg differs from the picture in %d pixels" % differ
    name, png = saved_download(browser, downloads, choose % 1)
    big = decode_png(png)
    if big[:2] != (4 * ref[0], 4 * ref[1]):
        return "worksheet: the larger picture is %d x %d" % big[:2]
    if any(big[2][y][x][:3] != ref[2][y // 4][x // 4] for y in range(0, big[1], 3) for x in range(0, big[0], 3)):
        return "worksheet: the larger picture is not the picture in blocks of 4 x 4"
    def canvas_differs():
        import base64
        data = base64.b64decode(browser.evaluate(CANVAS_RGB))
        rgb = [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]
        return sum(1 for y in range(ref[1]) for x in range(ref[0]) if rgb[y * ref[0] + x] != ref[2][y][x])
    page.play(["@move:5,5"])  # the arrow over the picture
    page.settle()
    browser.call("Emulation.setEmulatedMedia", {"media": "print"})
    try:
        time.sleep(0.2)
        printed = canvas_differs()
        bar = browser.evaluate("getComputedStyle(document.querySelector('.bar')).display")
        canvas = json.loads(browser.evaluate(
            "JSON.stringify(document.getElementById('screen').getBoundingClientRect())"))
        body = browser.evaluate("document.body.getBoundingClientRect().width")
        paper = browser.evaluate("window.innerHeight")
    finally:
        browser.call("Emulation.setEmulatedMedia", {"media": ""})
    time.sleep(0.2)
    if printed != 0:
        return "worksheet: the printed picture differs from the picture in %d pixels (the arrow?)" % printed
    if canvas_differs() == 0:
        return "worksheet: the arrow is not shown again after printing"
    if bar != "none":
        return "worksheet: the bar is printed"
    fits = min(body, paper * 4 / 3)
    if abs(canvas["width"] - fits) > fits / 20 or abs(canvas["height"] * 4 - canvas["width"] * 3) > 4:
        return "worksheet: the printed picture is %.0f x %.0f on a page of %.0f x %.0f" % (
            canvas["width"], canvas["height"], body, paper)
    pdf = browser.call("Page.printToPDF", {"printBackground": True})
    with open(os.path.join(out, "worksheet-print.pdf"), "wb") as f:
        import base64
        f.write(base64.b64decode(pdf["data"]))
    browser.navigate(base + "duel.html?size=5")
    if not browser.evaluate("document.getElementById('saveas').hidden"):
        return "worksheet: the duel's page offers more than the PNG"
    return None


# The heavy paths: label, page address, the steps before, the steps that
# bring the same picture up again in the same page, the steps timed (one
# after another, their times added) and the native benchmark that does
# the same work.
HEAVY = [
    ("implicit plot x*x+y*y-1 (relax 10, 10 x 10)", "?f=x*x%2By*y-1", ["@enter", "@enter"],
     ["@type: ", "@enter", "@enter"], ["@enter"], "BM_ImplicitPlotDefault"),
    ("7th derivative of sin(x)*cos(x)/(1+x*x)", "?f=sin(x)*cos(x)/(1%2Bx*x)",
     ["@move:267,10", "@click:267,10", "@move:250,92", "@click:250,92", "@backspace", "@type:7"],
     ["@move:267,10", "@click:267,10", "@move:250,92", "@click:250,92", "@backspace", "@type:7"], ["@enter"],
     "BM_SeventhDerivativePlot"),
    ("3D sampling and the coloured picture of sin(x)*cos(y) (110 divisions)", "?f=sin(x)*cos(y)",
     ["@enter", "@enter", "@enter", "@move:47,10", "@click:47,10", "@move:30,110", "@click:30,110", "@enter",
      "@backspace", "@backspace", "@type:110", "@enter"],
     ["@type:x", "@esc", "@enter", "@enter", "@enter", "@move:47,10", "@click:47,10", "@move:30,110",
      "@click:30,110", "@enter", "@backspace", "@backspace", "@type:110", "@enter"], ["@enter", "@type: "],
     "BM_Surface3DSamplingAndColouredPicture"),
]


def native_figure(bench, name):
    """A native benchmark's time per run in ms (bench_programs)."""
    out = subprocess.run([bench, "--benchmark_filter=^%s$" % name, "--benchmark_min_time=0.3",
                          "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
    run = json.loads(out)["benchmarks"][0]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
    return run["real_time"] * scale


def heavy_figures(browser, base, viewport, out_folder, native=None, runs=3):
    """The heavy paths in the page: the first time in a fresh page, and
    again in the same page (its code compiled for speed by then), each the
    median of runs pages; with native (bench_programs) the benchmark of
    the same work runs between the pages."""
    lines = []
    for label, query, setup, again, timed, bench in HEAVY:
        first_ms, again_ms, native_ms = [], [], []
        for _ in range(runs):
            page = Page(browser, base + "plotter.html" + query)
            page.viewport = viewport
            for steps, times in ((setup, first_ms), (again, again_ms)):
                for step in steps:
                    page.steps([step])
                times.append(sum(timed_step(browser, page, step) for step in timed))
            if native:
                native_ms.append(native_figure(native, bench))
        first, later = statistics.median(first_ms), statistics.median(again_ms)
        line = "%s: %.1f ms in the page the first time, %.1f ms again" % (label, first, later)
        if native_ms:
            n = statistics.median(native_ms)
            line += "; %.1f ms native (%s): %.1fx, %.1fx" % (n, bench, first / n, later / n)
        lines.append(line)
        shot = page.picture()
        write_png(os.path.join(out_folder, "heavy-%d.png" % len(lines)), shot[1], shot[2], shot[0])
    return lines


def timed_step(browser, page, step):
    """From the step's key event to the picture that shows its work done.
    The key goes straight in, not gathered with others: the program wakes
    at its key event, as it does for a user."""
    page.settle()
    browser.evaluate("window.keySeen = -1; window.addEventListener('keydown', function () {"
                     " if (window.keySeen < 0) window.keySeen = performance.now(); }, true)")
    page.step(step)
    page.settle()
    return browser.evaluate("Module.velkorin.state.lastFrameMs - window.keySeen")


def figures(browser, base, viewport, out_folder, native=None):
    """First picture after load, the heavy paths, and the idle page's CPU
    time."""
    lines = []
    for program, query in (("plotter", ""), ("duel", "?size=12&seed=7")):
        times = []
        for _ in range(5):
            Page(browser, base + program + ".html" + query)
            time.sleep(0.3)
            t = json.loads(browser.evaluate(
                "JSON.stringify({first: Module.velkorin.state.firstFrameMs,"
                "load: performance.getEntriesByType('navigation')[0].loadEventEnd})"))
            times.append(t)
        first = sorted(t["first"] for t in times)[2]
        after_load = sorted(t["first"] - t["load"] for t in times)[2]
        lines.append("%s: first picture %.0f ms after navigation start, %.0f ms after the load event "
                     "(median of 5)" % (program, first, after_load))
    lines += heavy_figures(browser, base, viewport, out_folder, native)
    page = Page(browser, base + "plotter.html")
    page.viewport = viewport
    page.settle()

    def renderer_cpu():
        return sum(cpu for kind, _, cpu in browser.process_cpu() if kind == "renderer")
    before = renderer_cpu()
    time.sleep(20)
    used = renderer_cpu() - before
    lines.append("idle plotter page: renderer CPU %.2f s in 20 s (%.1f %%)" % (used, used * 5))
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site")
    parser.add_argument("screenshot_tool")
    parser.add_argument("--out")
    parser.add_argument("--figures", action="store_true")
    parser.add_argument("--native", help="with --figures: the native bench_programs, run beside the page")
    parser.add_argument("--case", action="append", help="only these cases")
    a = parser.parse_args()
    out = a.out or tempfile.mkdtemp(prefix="velkorin-browser-check-")
    os.makedirs(out, exist_ok=True)
    server, base = serve(os.path.abspath(a.site))
    viewport = (1000, 700)
    browser = Chromium(*viewport)
    failures = []
    started = time.monotonic()
    try:
        browser.open_page(*viewport)
        for case in CASES:
            if a.case and case[0] not in a.case:
                continue
            try:
                problem = run_case(browser, base, a.screenshot_tool, out, case, viewport)
            except (ChromiumError, subprocess.CalledProcessError) as e:
                problem = "%s: %s" % (case[0], e)
            print(("FAIL " + problem) if problem else ("ok   " + case[0]), flush=True)
            if problem:
                failures.append(problem)
        for ending in ENDINGS:
            if a.case and ending[0] not in a.case:
                continue
            try:
                problem = run_ending(browser, base, ending)
            except ChromiumError as e:
                problem = "%s: %s" % (ending[0], e)
            print(("FAIL " + problem) if problem else ("ok   " + ending[0]), flush=True)
            if problem:
                failures.append(problem)
        if not a.case or "save-picture" in a.case:
            try:
                problem = run_save(browser, base, a.screenshot_tool, out, viewport)
            except (ChromiumError, subprocess.CalledProcessError, OSError) as e:
                problem = "save-picture: %s" % e
            print(("FAIL " + problem) if problem else "ok   save-picture", flush=True)
            if problem:
                failures.append(problem)
        if not a.case or "worksheet" in a.case:
            try:
                problem = run_worksheet(browser, base, a.screenshot_tool, out, viewport)
            except (ChromiumError, subprocess.CalledProcessError, OSError) as e:
                problem = "worksheet: %s" % e
            print(("FAIL " + problem) if problem else "ok   worksheet", flush=True)
            if problem:
                failures.append(problem)
        for name, check in PAGE_CHECKS:
            if a.case and name not in a.case:
                continue
            try:
                problem = check(browser, base, viewport)
            except ChromiumError as e:
                problem = "%s: %s" % (name, e)
            print(("FAIL " + problem) if problem else ("ok   " + name), flush=True)
            if problem:
                failures.append(problem)
        if a.figures:
            for line in figures(browser, base, viewport, out, a.native):
                print("     " + line, flush=True)
    finally:
        browser.close()
        server.shutdown()
    print("browser check: %d cases, %d failed, %.0f s (pictures in %s)" % (
        len([c for c in CASES + ENDINGS + PAGE_CHECKS if not a.case or c[0] in a.case]) +
        (not a.case or "save-picture" in a.case) + (not a.case or "worksheet" in a.case), len(failures),
        time.monotonic() - started, out))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
