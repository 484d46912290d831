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
time (benchmarks, printed, never failing the check). Without --out the
pictures go into a temporary folder, kept only when a case fails.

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
import shutil
import subprocess
import sys
import statistics
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Chromium, ChromiumError, decode_png, serve  # noqa: E402
from session_check import SESSION_CHECKS  # noqa: E402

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
    # The wheel, drags, touch and gamepads.
    ("plotter-wheel", "plotter", ["sin(x)"],
     ["@wait:2000", "@move:420,200", "@wait:30", "@wheel:1", "@wait:1000", "@wheel:-3", "@wait:1000"]),
    ("plotter-drag", "plotter", ["sin(x)"],
     ["@wait:2000", "@move:400,300", "@wait:30", "@press:400,300", "@wait:30", "@move:350,280", "@wait:300",
      "@move:300,250", "@wait:300", "@release:300,250", "@wait:1000"]),
    ("plotter-touch", "plotter", ["x*x/4"],
     ["@wait:2000", "@touch:1,400,300", "@wait:30", "@touchmove:1,380,290", "@wait:300",
      "@touchmove:1,300,250", "@wait:300", "@untouch:1,300,250", "@wait:1000",
      "@touch:1,270,240", "@wait:30", "@touch:2,370,240", "@wait:30", "@touchmove:1,240,240", "@touchmove:2,400,240",
      "@wait:300", "@touchmove:1,220,240", "@touchmove:2,420,240", "@wait:300", "@untouch:1,220,240",
      "@untouch:2,420,240", "@wait:1000", "@touch:3,100,400", "@wait:800", "@untouch:3,100,400", "@wait:300"]),
    ("duel-pads", "duel", ["--size=12", "--seed=7", "--frame-ms=50"],
     ["@wait:225", "@plug:0", "@pad:0,11,1", "@pad:0,0,1", "@wait:300", "@pad:0,11,0", "@plug:1",
      "@axis:1,1,-30000", "@wait:200", "@axis:1,0,32767", "@wait:150", "@axis:1,1,0", "@axis:1,0,0",
      "@down:17", "@wait:100", "@pad:0,0,0", "@up:17", "@unplug:1", "@wait:100"]),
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
    ("plotter-lesson-refused", "plotter.html?lesson=a.txt", [],
     "plotter: --lesson is not available in the browser"),
    ("plotter-help", "plotter.html?help", [], "Usage: plotter.html?NAME=VALUE&NAME=VALUE..."),
    ("duel-help", "duel.html?help", [], "Usage: duel.html?NAME=VALUE&NAME=VALUE..."),
    ("plotter-esc", "plotter.html", ["@wait:20", "@esc"], "The program has ended. Reload to start again."),
    ("duel-esc", "duel.html?size=5&frame-ms=20", ["@wait:50", "@down:1"],
     "The program has ended. Reload to start again."),
]

# The core's pad buttons (PadButtons) as the standard mapping's buttons.
STANDARD_BUTTONS = {0: 0, 1: 1, 2: 2, 3: 3, 4: 8, 5: 16, 6: 9, 7: 10, 8: 11, 9: 4, 10: 5, 11: 12, 12: 13,
                    13: 14, 14: 15}
# Gamepads the page reads through navigator.getGamepads, driven by the
# steps (window.velkorinPads: index -> {buttons, axes}).
PAD_STUB = """
window.velkorinPads = {};
Object.defineProperty(navigator, 'getGamepads', {configurable: true, value: function () {
  var list = [null, null, null, null];
  Object.keys(window.velkorinPads).forEach(function (i) {
    var p = window.velkorinPads[i];
    list[i] = {index: Number(i), connected: true, mapping: 'standard', axes: p.axes,
               buttons: p.buttons.map(function (v) { return {pressed: v > 0.5, value: v}; })};
  });
  return list;
}});
"""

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
    in code page 866 as the keyboard types it, made as the window and the
    page show it (the duel's 350 rows on 480 lines mixed where they meet)."""
    if not any(s.startswith("@size:") for s in steps):
        steps = steps + ["@size:640,480"]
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


def forget_kept_session(browser, url):
    """Clears what the site keeps in the browser (the plotter's session),
    so that a page starts as its address alone says."""
    from urllib.parse import urlsplit
    parts = urlsplit(url)
    browser.call("Storage.clearDataForOrigin", {"origin": "%s://%s" % (parts.scheme, parts.netloc),
                                                 "storageTypes": "local_storage"})


class Page:
    """One program's page in the browser, played step by step; the site's
    kept session forgotten first unless keep is set."""

    def __init__(self, browser, url, keep=False):
        self.b = browser
        if not keep:
            forget_kept_session(browser, url)
        self.b.call("Page.addScriptToEvaluateOnNewDocument", {"source": PAD_STUB})
        self.b.navigate(url)
        self.mouse = (0, 0)       # framebuffer pixels, where the program's arrow stands
        self.pressed = 0          # the mouse buttons held (CDP's bits)
        self.touches = {}         # finger -> page point, the fingers on the screen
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
            # A finger on the screen is held in real time: the page tells
            # a hold from a tap by its own clock.
            if self.touches and int(s[6:]) > 0:
                time.sleep(int(s[6:]) / 1000)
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
        elif kind in ("move", "click", "press", "release"):
            x, y = (int(v) for v in arg.split(","))
            px, py = self.point(x, y)
            self.b.mouse("mouseMoved", px, py, "left" if self.pressed else "none", self.pressed)
            if kind in ("click", "press"):
                self.b.mouse("mousePressed", px, py, "left", 1)
                self.pressed = 1
            if kind in ("click", "release"):
                self.b.mouse("mouseReleased", px, py, "left", 0)
                self.pressed = 0
            self.mouse = (x, y)
        elif kind == "wheel":
            px, py = self.point(*self.mouse)
            self.b.call("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": px, "y": py,
                                                     "deltaX": 0, "deltaY": -100 * int(arg)})
        elif kind in ("touch", "touchmove", "untouch"):
            f, x, y = (int(v) for v in arg.split(","))
            self.touches[f] = self.point(x, y)
            points = [{"x": p[0], "y": p[1], "id": i} for i, p in sorted(self.touches.items())]
            if kind == "untouch":
                del self.touches[f]
                points = [p for p in points if p["id"] != f]
            kinds = {"touch": "touchStart", "touchmove": "touchMove", "untouch": "touchEnd"}
            self.b.call("Input.dispatchTouchEvent", {"type": kinds[kind], "touchPoints": points})
            self.mouse = (x, y)
        elif kind in ("plug", "unplug", "pad", "axis"):
            v = [int(a) for a in arg.split(",")]
            if kind == "plug":
                js = "window.velkorinPads[%d] = {buttons: new Array(17).fill(0), axes: [0, 0, 0, 0]};" % v[0]
            elif kind == "unplug":
                js = "delete window.velkorinPads[%d];" % v[0]
            elif kind == "pad":
                js = "window.velkorinPads[%d].buttons[%d] = %d;" % (v[0], STANDARD_BUTTONS[v[1]], v[2])
            elif v[1] >= 4:  # the triggers are the standard mapping's buttons 6 and 7
                js = "window.velkorinPads[%d].buttons[%d] = %f;" % (v[0], 6 if v[1] == 4 else 7, v[2] / 32767)
            else:
                js = "window.velkorinPads[%d].axes[%d] = %f;" % (v[0], v[1], v[2] / 32767)
            self.b.evaluate(js + " Module.velkorin.pollPads();")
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
    # At the scale of 1 the canvas shows the picture at its own size, pixel
    # for pixel as the headless backend has it (the filled sizes: FILL_SIZES).
    query = page_query(args)
    page = Page(browser, base + program + ".html" + query + ("&" if query else "?") + "scale=1")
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
    forget_kept_session(browser, base + address)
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
        page.pressed, page.touches = 0, {}
        page.frame_ms = 20 if name.startswith("duel") else 0
        page.frame_h = 350 if page.frame_ms else 480
        page.play(steps)
    while not browser.evaluate("Module.velkorin.ended"):
        if time.monotonic() > deadline:
            return "%s: the program did not end" % name
        time.sleep(0.02)
    text = browser.evaluate("document.getElementById('message').innerText")
    # The end text is what the page shows: the canvas gone, not lying over it.
    shown = browser.evaluate("!document.getElementById('message').hidden && "
                             "document.getElementById('message').offsetHeight > 0 && "
                             "document.getElementById('screen').hidden && "
                             "getComputedStyle(document.getElementById('screen')).display === 'none'")
    if expected not in text or not shown:
        return "%s: the page shows %r" % (name, text)
    return None


def click_element(browser, element_id):
    """A real click on the element; a button folded into the bar's menu is
    clicked as a user would, after opening the menu."""
    def rect():
        return json.loads(browser.evaluate(
            "JSON.stringify(document.getElementById('%s').getBoundingClientRect())" % element_id))
    r = rect()
    folded = browser.evaluate("document.getElementById('bar') !== null && "
                              "document.getElementById('bar').classList.contains('folded')")
    if r["width"] == 0 and folded and element_id != "menu":
        click_element(browser, "menu")
        r = rect()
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
    if not wait_for(browser, "Module.velkorin.pictureH === Math.min(innerHeight, Math.floor(innerWidth * 3 / 4))"):
        return "fullscreen: the canvas is %s, not the largest 4:3 picture of the screen (%s)" % (
            browser.evaluate("Module.velkorin.pictureW + ' x ' + Module.velkorin.pictureH"),
            browser.evaluate("innerWidth + ' x ' + innerHeight"))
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


# The page at the sizes a class meets: name, CSS viewport, device pixels
# per CSS pixel, a touch screen. The picture must be the largest of its
# shape in the stage, one canvas pixel per device pixel at whole device
# pixels, and exactly the picture the shared scaler makes at that size; the
# bar stays one line and no page scrolls sideways.
FILL_SIZES = [("laptop", 1366, 657, 1, False), ("projector", 1024, 700, 1, False),
              ("wide", 1920, 960, 1, False), ("tablet", 820, 1180, 2, True),
              ("phone", 390, 844, 3, True)]

FILL_GEOMETRY = """JSON.stringify((function () {
  var st = document.getElementById('stage').getBoundingClientRect();
  var c = document.getElementById('screen'), r = c.getBoundingClientRect();
  var bar = document.getElementById('bar'), b = bar.getBoundingClientRect();
  var shown = Array.prototype.filter.call(bar.querySelectorAll('a, span, button'),
                                          function (e) { return e.getClientRects().length > 0; });
  var outside = shown.filter(function (e) {
    var q = e.getBoundingClientRect();
    return q.top < b.top - 0.5 || q.bottom > b.bottom + 0.5 || q.left < -0.5 || q.right > innerWidth + 0.5;
  }).map(function (e) { return e.id || e.textContent; });
  var stage = document.getElementById('stage');
  return {ratio: devicePixelRatio, areaW: Math.floor(stage.clientWidth * devicePixelRatio),
          areaH: Math.floor(stage.clientHeight * devicePixelRatio), stageX: st.left, stageY: st.top,
          canvasW: c.width, canvasH: c.height, cssX: r.left, cssY: r.top, cssW: r.width, cssH: r.height,
          screenW: Module.velkorin.screenW, screenH: Module.velkorin.screenH,
          barFits: bar.scrollWidth <= bar.clientWidth, barH: b.height, outside: outside,
          folded: bar.classList.contains('folded'),
          sideways: document.documentElement.scrollWidth > innerWidth};
})())"""


def set_metrics(browser, width, height, ratio, touch):
    browser.call("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})


def canvas_pixels(browser):
    """The canvas's own pixels (device pixels), as decode_png gives them."""
    import base64
    url = browser.evaluate("document.getElementById('screen').toDataURL('image/png')")
    return decode_png(base64.b64decode(url.split(",", 1)[1]))


def fill_problems(g, name):
    problems = []
    ratio = g["ratio"]
    areaW, areaH = g["areaW"], g["areaH"]
    sw, sh = g["screenW"], g["screenH"]
    if areaW * sh <= areaH * sw:
        want = (areaW, areaW * sh // sw)
    else:
        want = (areaH * sw // sh, areaH)
    if (g["canvasW"], g["canvasH"]) != want:
        problems.append("the canvas is %d x %d device pixels, not %d x %d (the stage's largest 4:3)" % (
            g["canvasW"], g["canvasH"], want[0], want[1]))
    # The browser lays out in 64ths of a CSS pixel, and paints a canvas at
    # whole device pixels: within one 64th, the canvas is shown 1:1.
    near = ratio / 64 + 0.001
    if abs(g["cssW"] * ratio - g["canvasW"]) > near or abs(g["cssH"] * ratio - g["canvasH"]) > near:
        problems.append("the canvas's %d x %d pixels are shown on %.2f x %.2f device pixels" % (
            g["canvasW"], g["canvasH"], g["cssW"] * ratio, g["cssH"] * ratio))
    for v in ("cssX", "cssY"):
        if abs(g[v] * ratio - round(g[v] * ratio)) > near:
            problems.append("the canvas stands between device pixels (%s %.3f)" % (v, g[v]))
    if not g["barFits"] or g["outside"]:
        problems.append("the bar does not hold its content on one line: %s" % g["outside"])
    if g["sideways"]:
        problems.append("the page scrolls sideways")
    return ["%s: %s" % (name, p) for p in problems]


def run_fill(browser, base, tool, out, size, viewport):
    name, width, height, ratio, touch = size
    set_metrics(browser, width, height, ratio, touch)
    try:
        problems = []
        for program, args, steps in (("plotter", ["sin(x)*3"], ["@wait:20", "@type: ", "@wait:500"]),
                                     ("duel", ["--size=12", "--seed=7", "--frame-ms=50"], ["@wait:225"])):
            label = "fill-%s %s" % (name, program)
            page = Page(browser, base + program + ".html" + page_query(args))
            page.viewport = (width, height)
            if program == "duel":
                page.frame_ms, page.frame_h = 50, 350
            page.play(steps)
            if page.frame_ms:
                page.in_delay_at(page.clock + 5000)
            else:
                page.settle()
            g = json.loads(browser.evaluate(FILL_GEOMETRY))
            problems += fill_problems(g, label)
            if name == "phone" and abs(g["cssW"] - width) > 0.01:
                problems.append("%s: the picture is %.1f of the phone's %d pixels wide" % (label, g["cssW"], width))
            if problems:
                return "; ".join(problems)
            # The picture itself: on the screen at one device pixel a CSS
            # pixel, else the canvas's pixels.
            w, h = g["canvasW"], g["canvasH"]
            if ratio == 1:
                _, _, rows = browser.screenshot(0, 0, width, height)
                x0, y0 = int(round(g["cssX"])), int(round(g["cssY"]))
                shot = ([row[x0:x0 + w] for row in rows[y0:y0 + h]], w, h)
            else:
                cw, ch, rows = canvas_pixels(browser)
                shot = (rows, cw, ch)
            ref_path = os.path.join(out, "fill-%s-%s-headless.png" % (name, program))
            ref = reference(tool, program, args, steps + ["@size:%d,%d" % (g["areaW"], g["areaH"])], ref_path)
            write_png(os.path.join(out, "fill-%s-%s-browser.png" % (name, program)), shot[1], shot[2], shot[0])
            # Where the arrow may stand: the top left corner.
            frame_h = 350 if program == "duel" else 480
            mask = (0, 0, -(-(CURSOR_W + 1) * w // 640), -(-(CURSOR_H + 1) * h // frame_h))
            differ = compare(shot, ref, mask)
            if differ is None:
                return "%s: the canvas shows %d x %d, the reference is %d x %d" % (label, shot[1], shot[2], ref[0], ref[1])
            if differ:
                xs, ys = [p[0] for p in differ], [p[1] for p in differ]
                return "%s: %d pixels differ from the filled picture, within (%d, %d) - (%d, %d)" % (
                    label, len(differ), min(xs), min(ys), max(xs), max(ys))
        # The bar's folded buttons open as a menu, every one on the screen.
        if g["folded"]:
            click_element(browser, "menu")
            hidden = browser.evaluate(
                "JSON.stringify(Array.prototype.filter.call(document.querySelectorAll('#actions button'), function (e) {"
                "var q = e.getBoundingClientRect(); return q.width === 0 || q.left < 0 || q.right > innerWidth "
                "|| q.bottom > innerHeight; }).map(function (e) { return e.id; }))")
            if json.loads(hidden):
                return "fill-%s: the menu does not show the buttons %s" % (name, hidden)
            click_element(browser, "menu")
        browser.navigate(base + "index.html")
        if not wait_for(browser, "document.readyState === 'complete'"):
            return "fill-%s: index.html did not load" % name
        if browser.evaluate("document.documentElement.scrollWidth > innerWidth"):
            return "fill-%s: index.html scrolls sideways (%s of %d pixels)" % (
                name, browser.evaluate("document.documentElement.scrollWidth"), width)
        return None
    finally:
        set_metrics(browser, viewport[0], viewport[1], 1, False)


PAGE_CHECKS = [("fullscreen", lambda browser, base, viewport: run_fullscreen(browser, base, viewport)),
               ("duel-hidden", lambda browser, base, viewport: run_hidden(browser, base))]


# ---- touch, typing and the page's words ------------------------------------------

TABLET = (1024, 768)


class Tablet:
    """A tablet's viewport with touch for the checks inside the block;
    the laptop's again after it."""

    def __init__(self, browser, viewport):
        self.b, self.viewport = browser, viewport

    def __enter__(self):
        self.b.call("Emulation.setDeviceMetricsOverride",
                    {"width": TABLET[0], "height": TABLET[1], "deviceScaleFactor": 1, "mobile": True})
        self.b.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        return self

    def __exit__(self, *exc):
        self.b.call("Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.b.call("Emulation.setDeviceMetricsOverride",
                    {"width": self.viewport[0], "height": self.viewport[1], "deviceScaleFactor": 1,
                     "mobile": False})


def tap_picture(browser, page, x, y):
    """A finger's tap at framebuffer pixel (x, y)."""
    px, py = page.point(x, y)
    browser.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": px, "y": py}]})
    browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    page.mouse = (x, y)


def element_centre(browser, selector):
    r = json.loads(browser.evaluate("JSON.stringify(document.querySelector(%s).getBoundingClientRect())"
                                    % json.dumps(selector)))
    return r["x"] + r["width"] / 2, r["y"] + r["height"] / 2


def spoken(browser):
    """Everything the live region has said so far, once it has said it."""
    time.sleep(0.5)
    return browser.evaluate("VelkorinWords.log.join(' | ')")


def run_tablet_typing(browser, base, viewport):
    """On a tablet, the Create box puts the focus in a real text field (no
    autocorrect, capitals or suggestions); text as an on-screen keyboard
    commits it (Input.insertText), an edit that deletes (as Android's
    Backspace comes), a composition, and Enter become the program's keys:
    the function is the one typed."""
    with Tablet(browser, viewport):
        page = Page(browser, base + "plotter.html")
        page.settle()
        if browser.evaluate("document.getElementById('keystrip').hidden"):
            return "tablet-typing: no strip of keys on a touch screen"
        names = browser.evaluate("Array.from(document.querySelectorAll('#keystrip button'))"
                                 ".map(function (b) { return b.getAttribute('aria-label'); }).join(',')")
        wanted = "Keyboard,Esc,Enter,Left,Up,Down,Right,Page Up,Page Down,Home,Plus,Minus,Space"
        if names != wanted:
            return "tablet-typing: the strip holds %s" % names
        tap_picture(browser, page, 47, 10)
        page.settle()
        tap_picture(browser, page, 30, 38)
        page.settle()
        field = json.loads(browser.evaluate(
            "JSON.stringify((function () { var f = document.activeElement; return {id: f.id,"
            " attrs: ['autocomplete', 'autocorrect', 'autocapitalize', 'spellcheck']"
            ".map(function (a) { return f.getAttribute(a); }).join(',')}; })())"))
        if field != {"id": "typing", "attrs": "off,off,off,false"}:
            return "tablet-typing: the open box's focus is %r" % field
        browser.call("Input.insertText", {"text": "sin(x)*33"})
        page.settle()
        browser.evaluate("(function () { var f = document.getElementById('typing'); f.value = '';"
                         " f.dispatchEvent(new InputEvent('input', {inputType: 'deleteContentBackward'})); })()")
        page.settle()
        for text in ("+", "+1"):
            browser.call("Input.imeSetComposition", {"text": text, "selectionStart": len(text),
                                                     "selectionEnd": len(text)})
        browser.call("Input.insertText", {"text": "+1"})
        page.settle()
        # Enter from the strip's button, as a finger presses it.
        x, y = element_centre(browser, "#keystrip [aria-label='Enter']")
        browser.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        page.settle()
        said = spoken(browser)
        if "f1(x) = sin(x)*3+1" not in said:
            return "tablet-typing: the status line says %r" % said
        if browser.evaluate("document.activeElement.id") == "typing":
            return "tablet-typing: the text field keeps the focus after the box closed"
        # The strip's keyboard key: the on-screen keyboard's C copies the
        # function in the main loop.
        x, y = element_centre(browser, "#keystrip [aria-label='Keyboard']")
        browser.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        browser.call("Input.insertText", {"text": "C"})
        page.settle()
        if "f2(x) = sin(x)*3+1" not in spoken(browser):
            return "tablet-typing: the keyboard key's C did not copy the function"
        # In full screen the strip comes along, over the picture's side.
        click_element(browser, "fullscreen")
        if not wait_for(browser, "!!document.fullscreenElement && document.fullscreenElement.contains("
                                 "document.getElementById('keystrip')) && "
                                 "document.getElementById('keystrip').offsetHeight > 0"):
            return "tablet-typing: the strip is not in full screen"
        browser.evaluate("document.exitFullscreen()")
        if not wait_for(browser, "!document.fullscreenElement && document.getElementById('keystrip')"
                                 ".previousElementSibling.id === 'stage'"):
            return "tablet-typing: the strip did not come back under the picture"
    return None


def run_live_region(browser, base, viewport):
    """The picture's role and name, and the live region's words: the
    status line, a box's prompt and the text typed, an integral's result,
    the coordinate read-out; never the axis labels."""
    page = Page(browser, base + "plotter.html?f=sin(x)")
    page.viewport = viewport
    page.settle()
    role = browser.evaluate("document.getElementById('screen').getAttribute('role') + ': ' +"
                            "document.getElementById('screen').getAttribute('aria-label')")
    if role != "application: plotter: the function sin(x)":
        return "live-region: the picture is %r" % role
    if browser.evaluate("document.getElementById('spoken').getAttribute('aria-live')") != "polite":
        return "live-region: the region is not polite"
    in_region = "document.getElementById('spoken').textContent"
    # Integral, Simpson (the English bar's third title), its three boxes
    # cleared and answered.
    steps = ["@move:183,10", "@wait:30", "@click:183,10", "@wait:30", "@move:166,74", "@wait:30", "@click:166,74",
             "@wait:30"]
    for answer in ("0", "1", "4"):
        steps += ["@backspace"] * 8 + ["@type:" + answer, "@enter", "@wait:30"]
    page.play(steps + ["@wait:300"])
    page.settle()
    px, py = page.point(420, 200)
    browser.mouse("mouseMoved", px, py)
    browser.mouse("mousePressed", px, py, "right", 2)
    browser.mouse("mouseReleased", px, py, "right", 0)
    page.settle()
    said = spoken(browser)
    for words in ("f1(x) = sin(x)", "Integral from: a =", "Integral is 0.4596", "3.015;1.185"):
        if words not in said:
            return "live-region: %r is not said in %r" % (words, said)
    # The latest words stand in the region itself.
    if "Integral is 0.4596" not in browser.evaluate(in_region) or "3.015;1.185" not in browser.evaluate(in_region):
        return "live-region: the region holds %r" % browser.evaluate(in_region)
    words = said.replace(" | ", ". ").split(". ")
    if any(label in words for label in ("-9", "-6", "9", "6", "X", "Y")):
        return "live-region: an axis label is said: %r" % said
    # The session as the page sends it when it changes: the picture's name
    # and the page's language follow.
    browser.evaluate("document.dispatchEvent(new CustomEvent('velkorin-session', {detail: {functions: "
                     "['sin(x)', 'x*x'], view: '1,2,0.05', query: 'f=sin(x)&f=x*x&lang=ru'}}))")
    name = browser.evaluate("document.getElementById('screen').getAttribute('aria-label') + ' / ' +"
                            "document.documentElement.lang")
    if name != "plotter: the functions sin(x), x*x; view centred on (1, 2), 0.05 units a pixel / ru":
        return "live-region: after a session change the picture is %r" % name
    return None


def run_duel_touch(browser, base, viewport):
    """On a tablet the duel has a pad and a fire button for each player,
    named by player and action; two fingers hold two players' keys at
    once, as the keyboard does, and let go when lifted; nothing over the
    stage scrolls the page; the size box takes the on-screen keyboard's
    digits; the scores are said."""
    with Tablet(browser, viewport):
        page = Page(browser, base + "duel.html?seed=7&frame-ms=50")
        if browser.evaluate("document.activeElement.id + ' ' + document.activeElement.getAttribute('inputmode')") \
                != "typing numeric":
            return "duel-touch: the size box gives no numeric text field"
        browser.call("Input.insertText", {"text": "12"})
        browser.key("keyDown", "Enter", "Enter", text="\r", vk=13)
        browser.key("keyUp", "Enter", "Enter", vk=13)
        if not wait_for(browser, "Module.velkorin.heldKeys"):
            return "duel-touch: the game did not start"
        names = browser.evaluate("Array.from(document.querySelectorAll('.touchpad button'))"
                                 ".map(function (b) { return b.getAttribute('aria-label'); }).sort().join(',')")
        wanted = ",".join(sorted("Player %d %s" % (n, a) for n in (1, 2)
                                 for a in ("up", "down", "left", "right", "fire")))
        if names != wanted:
            return "duel-touch: the pads' buttons are %s" % names
        sides = json.loads(browser.evaluate(
            "JSON.stringify([document.querySelector('.touchpad-1').getBoundingClientRect().right,"
            "document.querySelector('.touchpad-2').getBoundingClientRect().left])"))
        if not (sides[0] < TABLET[0] / 2 < sides[1]):
            return "duel-touch: the pads stand at %r, not at the players' sides" % sides
        if browser.evaluate("getComputedStyle(document.getElementById('stage')).touchAction") != "none":
            return "duel-touch: the stage lets touch scroll the page"
        up = element_centre(browser, ".touchpad [aria-label='Player 1 up']")
        fire = element_centre(browser, ".touchpad [aria-label='Player 2 fire']")
        held = "Object.keys(Module.velkorin.held).map(function (k) { return Number(k); }).sort().join(',')"
        codes = browser.evaluate("[Module.velkorin.codeIndex.KeyW, Module.velkorin.codeIndex.ControlRight]"
                                 ".sort().join(',')")
        browser.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [
            {"x": up[0], "y": up[1], "id": 1}]})
        browser.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [
            {"x": up[0], "y": up[1], "id": 1}, {"x": fire[0], "y": fire[1], "id": 2}]})
        if not wait_for(browser, "%s === '%s'" % (held, codes)):
            return "duel-touch: two fingers hold %s" % browser.evaluate(held)
        time.sleep(0.3)  # a few frames of the game
        browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        if not wait_for(browser, "%s === ''" % held):
            return "duel-touch: lifted fingers still hold %s" % browser.evaluate(held)
        said = spoken(browser)
        import re
        if "Player 1 energy 100%" not in said or not re.search(r"Player 2 ammunition 4\d\b", said):
            return "duel-touch: the scores are said as %r" % said
    return None


def run_keyboard_lock(browser, base, viewport):
    """Outside full screen the duel says in one line that the browser keeps
    Ctrl+W and offers full screen; in full screen the keyboard is locked
    to the game (navigator.keyboard, stubbed), and unlocked after."""
    stub = browser.call("Page.addScriptToEvaluateOnNewDocument", {"source":
        "window.keyboardCalls = []; Object.defineProperty(navigator, 'keyboard', {configurable: true, value: {"
        "lock: function (keys) { keyboardCalls.push('lock'); return Promise.resolve(); },"
        "unlock: function () { keyboardCalls.push('unlock'); }}});"})
    try:
        Page(browser, base + "duel.html?size=12&seed=7&frame-ms=50")
        hint = browser.evaluate("(function () { var p = document.getElementById('keyhint');"
                                " return p && p.offsetHeight > 0 ? p.textContent : ''; })()")
        if "Ctrl+W" not in hint or not browser.evaluate("!!document.querySelector('#keyhint button')"):
            return "keyboard-lock: the page says %r about Ctrl+W" % hint
        click_element(browser, "fullscreen")
        if not wait_for(browser, "!!document.fullscreenElement && keyboardCalls.join() === 'lock'"):
            return "keyboard-lock: full screen did not lock the keyboard (%s)" % browser.evaluate(
                "keyboardCalls.join()")
        browser.evaluate("document.exitFullscreen()")
        if not wait_for(browser, "!document.fullscreenElement && keyboardCalls.join() === 'lock,unlock'"):
            return "keyboard-lock: leaving full screen did not unlock the keyboard"
    finally:
        browser.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": stub["identifier"]})
    return None


def run_keyboard_only(browser, base, viewport):
    """Tab and Shift+Tab leave the picture and never reach the program,
    in the main loop and in a box (a Tab there is not in its text); every
    button of the page is reachable and named."""
    page = Page(browser, base + "plotter.html")
    page.viewport = viewport
    page.settle()
    focused = "document.activeElement.id || document.activeElement.tagName"
    for modifiers, name in ((0, "Tab"), (8, "Shift+Tab")):
        browser.evaluate("document.getElementById('screen').focus()")
        browser.key("keyDown", "Tab", "Tab", vk=9, modifiers=modifiers)
        browser.key("keyUp", "Tab", "Tab", vk=9, modifiers=modifiers)
        if browser.evaluate(focused) == "screen":
            return "keyboard-only: %s did not leave the picture" % name
    page.play(["@move:47,10", "@wait:30", "@click:47,10", "@wait:30", "@move:30,38", "@wait:30", "@click:30,38",
               "@wait:30", "@type:x"])
    page.settle()
    for modifiers, name in ((0, "Tab"), (8, "Shift+Tab")):
        browser.evaluate("document.getElementById('screen').focus()")  # the box's field, while it is open
        browser.key("keyDown", "Tab", "Tab", vk=9, modifiers=modifiers)
        browser.key("keyUp", "Tab", "Tab", vk=9, modifiers=modifiers)
        if browser.evaluate(focused) in ("screen", "typing"):
            return "keyboard-only: %s did not leave the box" % name
    browser.evaluate("document.getElementById('screen').focus()")
    page.play(["@type:+1", "@enter"])
    page.settle()
    said = spoken(browser)
    if "f1(x) = x+1" not in said:
        return "keyboard-only: the box's text was not x+1: %r" % said
    unnamed = browser.evaluate(
        "Array.from(document.querySelectorAll('button')).filter(function (b) {"
        " var name = (b.getAttribute('aria-label') || b.textContent).trim();"
        " return !name || b.tabIndex < 0; }).map(function (b) { return b.outerHTML; }).join(' ')")
    if unnamed:
        return "keyboard-only: buttons without a name or out of reach: %s" % unnamed
    return None


def run_page_lines(browser, base, viewport):
    """The page itself: a + in an f= value is a +; <html lang> follows
    lang=; the plotter's first screen says how to begin, with two
    example links."""
    ref = reference_picture_of(browser, base, viewport, "plotter.html?f=x+1", ["x%2B1"])
    if ref:
        return ref
    for query, tag in (("?lang=ru", "ru"), ("?lang=lat", "ru-Latn"), ("", "en")):
        Page(browser, base + "plotter.html" + query)
        if browser.evaluate("document.documentElement.lang") != tag:
            return "page-lines: lang%s gives <html lang=%s>" % (query, browser.evaluate(
                "document.documentElement.lang"))
    howto = json.loads(browser.evaluate(
        "JSON.stringify((function () { var p = document.getElementById('howto');"
        " return p ? {text: p.textContent, links: p.querySelectorAll('a').length, shown: p.offsetHeight > 0} : null;"
        " })())"))
    if not howto or not howto["shown"] or howto["links"] != 2 or "Function" not in howto["text"] \
            or "Create" not in howto["text"]:
        return "page-lines: the first screen says %r" % howto
    # ?help: the page's own options, none of the command line's or the window's.
    for program, own in (("plotter", "f=EXPRESSION"), ("duel", "size=N")):
        browser.navigate(base + program + ".html?help")
        if not wait_for(browser, "!!(window.Module && Module.velkorin && Module.velkorin.ended)", 30):
            return "page-lines: %s.html?help did not end" % program
        text = browser.evaluate("document.getElementById('message').innerText")
        if own not in text or any(word in text for word in ("--", "F11", "Print Screen", "render", "lesson")):
            return "page-lines: %s.html?help says %r" % (program, text)
    return None


def reference_picture_of(browser, base, viewport, address, same_as):
    """The page at that address shows the picture that the address of the
    second form shows (both in the browser, at one size)."""
    pictures = []
    for url in (address, "plotter.html?f=" + same_as[0]):
        page = Page(browser, base + url)
        page.viewport = viewport
        page.settle()
        pictures.append(page.picture())
    if pictures[0] != pictures[1]:
        return "page-lines: %s does not show the picture of f=%s" % (address, same_as[0])
    return None


PAGE_CHECKS += [("tablet-typing", run_tablet_typing), ("live-region", run_live_region),
                ("duel-touch", run_duel_touch), ("keyboard-lock", run_keyboard_lock),
                ("keyboard-only", run_keyboard_only), ("page-lines", run_page_lines)]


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
    name, data = saved_download(browser, downloads, lambda: click_element(browser, "save"))
    if not re.fullmatch(r"plotter-\d{8}-\d{6}\.png", name):
        return "save-picture: the file is named %r" % name
    saved = decode_png(data)
    if saved[:2] != ref[:2] or saved[2] != ref[2]:
        return "save-picture: the saved picture is not the headless backend's"
    # The line under the bar names the file for a few seconds, then goes.
    sign = "JSON.stringify({hidden: document.getElementById('sign').hidden, " \
           "text: document.getElementById('sign').textContent})"
    shown = json.loads(browser.evaluate(sign))
    if shown["hidden"] or name not in shown["text"]:
        return "save-picture: the line under the bar does not name the file: %r" % shown
    deadline = time.monotonic() + 10
    while not json.loads(browser.evaluate(sign))["hidden"]:
        if time.monotonic() > deadline:
            return "save-picture: the line under the bar stays"
        time.sleep(0.2)
    return None


# The canvas's pixels as base64 RGB bytes.
CANVAS_RGB = ("(function () { var c = document.getElementById('screen');"
              " var d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data, s = '';"
              " for (var i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);"
              " return btoa(s); })()")


def saved_download(browser, downloads, choose):
    """The file a save choice downloads: (its name, its bytes). choose is
    the page script that makes the choice, or a function that does."""
    if callable(choose):
        choose()
    else:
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
    # At the picture's own size, so the canvas is the picture pixel for pixel.
    page = Page(browser, base + "plotter.html" + page_query(args) + "&scale=1")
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
    runs = []
    started = time.monotonic()
    tool = a.screenshot_tool
    try:
        browser.open_page(*viewport)
        # Every case in its order: a name and what plays it (None or what is wrong).
        site = os.path.abspath(a.site)
        runs = [(c[0], lambda c=c: run_case(browser, base, tool, out, c, viewport)) for c in CASES]
        runs += [(e[0], lambda e=e: run_ending(browser, base, e)) for e in ENDINGS]
        runs.append(("save-picture", lambda: run_save(browser, base, tool, out, viewport)))
        runs += [("fill-" + f[0], lambda f=f: run_fill(browser, base, tool, out, f, viewport)) for f in FILL_SIZES]
        runs.append(("worksheet", lambda: run_worksheet(browser, base, tool, out, viewport)))
        runs += [(n, lambda c=c: c(browser, base, viewport)) for n, c in PAGE_CHECKS]
        runs += [(n, lambda c=c: c(browser, base, tool, out, site, viewport)) for n, c in SESSION_CHECKS]
        runs = [(n, r) for n, r in runs if not a.case or n in a.case]
        for name, run in runs:
            try:
                problem = run()
            except (ChromiumError, subprocess.CalledProcessError, OSError) as e:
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
    # A folder of its own is kept only when there is something to look at.
    kept = a.out or failures
    if not kept:
        shutil.rmtree(out, ignore_errors=True)
    print("browser check: %d cases, %d failed, %.0f s (%s)" % (
        len(runs), len(failures), time.monotonic() - started,
        ("pictures in " + out) if kept else "no pictures kept"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
