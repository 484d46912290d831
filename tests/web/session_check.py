"""The browser check's cases for the plotter's kept session and the site
offline: a session changed in the page comes back on reload, on a bare
reopen, after Esc, and from its address in a fresh profile; bad kept data
starts an empty page with one line; the bar's Copy link, Save lesson,
Open lesson and New; the site offline after a first visit, a new version
of it taken at the next visit, and the web app manifest.

Each case is a function (browser, base, tool, out, site, viewport) that
returns None or what is wrong; browser_check.py runs them (SESSION_CHECKS).
"""

import json
import os
import re
import shutil
import tempfile
import time
from urllib.parse import parse_qsl

from chromium import ChromiumError, decode_png, serve

KEY = "velkorin.plotter.session"


def page_check():
    """browser_check's Page and helpers (it imports this module, and runs as
    the main module)."""
    import sys
    main = sys.modules.get("__main__")
    if hasattr(main, "Page"):
        return main
    import browser_check
    return browser_check


def args_of_query(query):
    """The command line a page address's query stands for, as page.js reads
    it (URLSearchParams: "+" is a blank there, and %2B a "+")."""
    options, expressions = [], []
    for name, value in parse_qsl(query, keep_blank_values=True):
        if name == "f":
            expressions.append(value)
        else:
            options.append("--%s=%s" % (name, value) if value else "--" + name)
    return options + (["--"] + expressions if expressions else [])


def same_picture(name, browser, page, tool, out, query):
    """The page's picture, as large as its stage allows, against the
    headless backend's picture of the session that query holds at that
    size; None or what differs."""
    bc = page_check()
    # The page's one-line notes come and go as it starts, and the canvas
    # follows its stage: the picture is taken once the canvas fills the
    # stage and the stage has stood still for half a second around it.
    def geometry():
        return json.loads(browser.evaluate(bc.FILL_GEOMETRY))
    cw, ch, rows = 0, 0, []
    for _ in range(50):
        page.settle()
        g = geometry()
        if bc.fill_problems(dict(g, barFits=True, outside=[], sideways=False), name):
            time.sleep(0.1)
            continue
        time.sleep(0.5)
        # The canvas's own pixels: the page's one-line notes may lie over it.
        cw, ch, rows = bc.canvas_pixels(browser)
        if geometry() == g and (cw, ch) == (g["canvasW"], g["canvasH"]):
            break
    ref = bc.reference(tool, "plotter", args_of_query(query), ["@wait:1000", "@size:%d,%d" % (g["areaW"], g["areaH"])],
                       os.path.join(out, name + "-headless.png"))
    w, h = g["canvasW"], g["canvasH"]
    shot = (rows, cw, ch)
    bc.write_png(os.path.join(out, name + "-browser.png"), shot[1], shot[2], shot[0])
    mask = (0, 0, -(-(bc.CURSOR_W + 1) * w // 640), -(-(bc.CURSOR_H + 1) * h // 480))
    differ = bc.compare(shot, ref, mask)
    if differ is None:
        return "%s: the browser shows %d x %d, the reference is %d x %d" % (name, shot[1], shot[2], ref[0], ref[1])
    if differ:
        return "%s: %d pixels differ from the session's picture (%s)" % (name, len(differ), query)
    return None


def new_page(browser, url, viewport, keep=True):
    page = page_check().Page(browser, url, keep=keep)
    page.viewport = viewport
    return page


def query_now(browser):
    return browser.evaluate("location.search.replace(/^\\?/, '')")


def kept_record(browser):
    raw = browser.evaluate("localStorage.getItem('%s')" % KEY)
    return json.loads(raw) if raw else None


def wait_for(browser, expression, seconds=10, await_promise=False):
    """Until expression is true; through the page's navigations (a page
    that loads anew answers nothing for a moment)."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            if browser.evaluate(expression, await_promise=await_promise):
                return True
        except ChromiumError as e:
            if "navigated" not in str(e) and "context" not in str(e).lower():
                raise
        time.sleep(0.05)
    return False


def wait_for_promise(browser, expression, seconds=30):
    """Until the promise that expression makes comes true."""
    return wait_for(browser, expression, seconds, await_promise=True)


def in_fresh_profile(browser, viewport, action):
    """action() in a new page of a browser context of its own: nothing of
    the other pages' storage, cache or service workers."""
    context = browser.call("Target.createBrowserContext", session=False)["browserContextId"]
    old = browser.session
    try:
        browser.open_page(viewport[0], viewport[1], context=context)
        return action()
    finally:
        browser.session = old
        browser.call("Target.disposeBrowserContext", {"browserContextId": context}, session=False)


def run_session_kept(browser, base, tool, out, site, viewport):
    """A session changed in the page: the address and the storage follow
    it (and the page's event tells it); a reload, a bare reopen and the
    address in a fresh profile all bring the same picture back; a link
    with another session keeps the old one aside and offers it; Esc right
    after a change still keeps it."""
    page = new_page(browser, base + "plotter.html?f=sin(x)&f=x%2B1", viewport, keep=False)
    page.settle()
    browser.evaluate("window.sessionEvents = []; document.addEventListener('velkorin-session', "
                     "function (e) { sessionEvents.push(e.detail); })")
    page.play(["@type:+", "@wait:50", "@ext:4D", "@wait:50"])
    # The view moved right: its centre is no longer 0.
    if not wait_for(browser, "/view=(?!0,)/.test(location.search) && sessionEvents.length > 0"):
        return "session-kept: the address did not follow the changed view (%s)" % query_now(browser)
    query = query_now(browser)
    detail = browser.evaluate("sessionEvents[sessionEvents.length - 1]")
    if detail["functions"] != ["sin(x)", "x+1"] or detail["query"] != query or "f = x+1" not in detail["lesson"]:
        return "session-kept: the page's event tells %r" % detail
    if not query.startswith("f=sin(x)&f=x%2B1&view=") or detail["view"] != query.split("view=")[1].split("&")[0]:
        return "session-kept: the address is %r, the event's view %r" % (query, detail["view"])
    record = kept_record(browser)
    if not record or record.get("lesson") != detail["lesson"]:
        return "session-kept: the storage holds %r" % record
    browser.call("Page.reload")
    if not wait_for(browser, "!!(window.Module && Module.velkorin && Module.velkorin.state.presents > 0)"):
        return "session-kept: the reloaded page showed no picture"
    problem = same_picture("session-reload", browser, page, tool, out, query)
    if problem:
        return problem
    page = new_page(browser, base + "plotter.html", viewport)
    problem = same_picture("session-reopen", browser, page, tool, out, query)
    if problem:
        return problem
    if query_now(browser) != query:
        return "session-kept: the reopened page's address is %r, not %r" % (query_now(browser), query)
    link = browser.evaluate("location.href")

    def fresh():
        p = new_page(browser, link, viewport)
        return same_picture("session-fresh-profile", browser, p, tool, out, query)
    problem = in_fresh_profile(browser, viewport, fresh)
    if problem:
        return problem
    # A link with a session of its own takes the kept one's place, which
    # stays aside and is offered back.
    new_page(browser, base + "plotter.html?f=cos(x)", viewport)
    if not wait_for(browser, "location.search === '?f=cos(x)' && !!document.querySelector('#session-note a')"):
        return "session-kept: a link's session did not offer the kept one back"
    offered = browser.evaluate("document.querySelector('#session-note a').getAttribute('href')")
    if not offered.endswith("plotter.html?" + query):
        return "session-kept: the kept session is offered as %r" % offered
    if json.loads(browser.evaluate("localStorage.getItem('%s.before')" % KEY))["query"] != query:
        return "session-kept: the kept session was not kept aside"
    # Esc at once after a change: the program's last hand-over keeps it.
    page = new_page(browser, base + "plotter.html", viewport)
    page.settle()
    page.steps(["@type:-", "@type:-", "@esc"])
    if not wait_for(browser, "Module.velkorin.ended"):
        return "session-kept: Esc did not end the plotter"
    after = kept_record(browser)
    if not after or after["query"] == query or "view=" not in after["query"]:
        return "session-kept: after Esc the storage holds %r (before: %r)" % (after, query)
    if query_now(browser) != after["query"]:
        return "session-kept: after Esc the address is %r, the storage %r" % (query_now(browser), after["query"])
    page = new_page(browser, base + "plotter.html", viewport)
    return same_picture("session-after-esc", browser, page, tool, out, after["query"])


# Kept data that cannot be used: what localStorage holds, and the page's line.
BAD_KEPT = [
    ("not-json", "{not json", "The session this browser kept cannot be read, so the plotter starts empty."),
    ("other-version", json.dumps({"format": 99, "lesson": "f = x\n"}),
     "The session this browser kept is from another version of the site, so the plotter starts empty."),
    ("bad-line", json.dumps({"format": 1, "lesson": "f = x\nf = sin(x\n", "query": ""}),
     "The session this browser kept cannot be read (line 2: expression 'sin(x': "),
]


def run_session_bad(browser, base, tool, out, site, viewport):
    """Bad or other-version kept data: the page starts empty, says so in
    one line, and keeps the data aside."""
    for name, raw, line in BAD_KEPT:
        new_page(browser, base + "plotter.html?scale=1", viewport, keep=False)
        browser.evaluate("localStorage.setItem('%s', %s)" % (KEY, json.dumps(raw)))
        page = new_page(browser, base + "plotter.html", viewport)
        note = browser.evaluate("(document.getElementById('session-note') || {}).textContent || ''")
        if not note.startswith(line) or "\n" in note:
            return "session-bad-%s: the page says %r" % (name, note)
        problem = same_picture("session-bad-" + name, browser, page, tool, out, "")
        if problem:
            return problem
        if name != "bad-line" and browser.evaluate("localStorage.getItem('%s.unread')" % KEY) != raw:
            return "session-bad-%s: the unread data was not kept aside" % name
    # Storage that keeps nothing (full, or off): the page says so once, and
    # the address still follows the session.
    script = browser.call("Page.addScriptToEvaluateOnNewDocument", {"source":
        "Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };"})
    try:
        page = new_page(browser, base + "plotter.html?f=x*x", viewport, keep=False)
        page.settle()
        page.play(["@type:+", "@wait:50"])
        if not wait_for(browser, "location.search.indexOf('view=') >= 0"):
            return "session-bad-storage-full: the address did not follow the session"
        if not note_text(browser).startswith("This browser cannot keep the session"):
            return "session-bad-storage-full: the page says %r" % note_text(browser)
    finally:
        browser.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})
    return None


def click(browser, selector):
    """A real click on the element, through the bar's menu when the bar has
    folded its buttons into it."""
    if re.fullmatch(r"#[\w-]+", selector):
        page_check().click_element(browser, selector[1:])
        return
    r = json.loads(browser.evaluate("JSON.stringify(document.querySelector(%s).getBoundingClientRect())"
                                    % json.dumps(selector)))
    x, y = r["x"] + r["width"] / 2, r["y"] + r["height"] / 2
    browser.mouse("mouseMoved", x, y)
    browser.mouse("mousePressed", x, y, "left", 1)
    browser.mouse("mouseReleased", x, y, "left", 0)


def note_text(browser):
    return browser.evaluate("(function(){var n=document.getElementById('session-note');"
                            "return n && !n.hidden ? n.textContent : '';})()")


def open_lesson_file(browser, path):
    document = browser.call("DOM.getDocument")
    node = browser.call("DOM.querySelector", {"nodeId": document["root"]["nodeId"], "selector": "#lesson-file"})
    browser.call("DOM.setFileInputFiles", {"files": [os.path.abspath(path)], "nodeId": node["nodeId"]})


def run_session_buttons(browser, base, tool, out, site, viewport):
    """Copy link, Save lesson (the lesson file's text), Open lesson (a
    sound file starts its session; a bad one says what --lesson says and
    keeps the session) and New (after its question)."""
    downloads = os.path.join(out, "lesson-downloads")
    os.makedirs(downloads, exist_ok=True)
    browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads,
                                                 "eventsEnabled": True}, session=False)
    page = new_page(browser, base + "plotter.html?f=x*x&a=2", viewport, keep=False)
    page.settle()
    if not wait_for(browser, "!document.getElementById('save-lesson').disabled"):
        return "session-buttons: the session's buttons stay disabled"
    # Copy link: the address, in the clipboard (or shown to copy by hand).
    origin = base.rstrip("/")
    browser.call("Browser.grantPermissions", {"origin": origin,
                                              "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]},
                 session=False)
    click(browser, "#copy-link")
    link = browser.evaluate("location.href")
    if not wait_for(browser, "(document.getElementById('session-note') || {}).textContent !== undefined"):
        return "session-buttons: Copy link said nothing"
    said = note_text(browser)
    if said != "The link is copied: it opens this session in any browser." and said != "Copy this link: " + link:
        return "session-buttons: Copy link says %r" % said
    # Save lesson: a download of the session as a lesson file.
    browser.events = [e for e in browser.events if not e.get("method", "").startswith("Browser.download")]
    name, data = page_check().saved_download(browser, downloads, lambda: click(browser, "#save-lesson"))
    if not re.fullmatch(r"plotter-lesson-\d{8}-\d{6}\.txt", name):
        return "session-buttons: the lesson is named %r" % name
    text = data.decode("utf-8", "replace")
    if text != kept_record(browser)["lesson"] or "f = x*x\n" not in text or "a = 2\n" not in text:
        return "session-buttons: the saved lesson reads %r" % text
    # Open lesson: the plotter starts on the file's session.
    def open_lesson(name, text, then):
        """Opens a lesson file of that text; true when the page that loads
        on it comes to then."""
        path = os.path.join(out, name)
        with open(path, "w") as f:
            f.write(text)
        browser.evaluate("window.pageBefore = true")
        open_lesson_file(browser, path)
        return wait_for(browser, "!window.pageBefore && !!(window.Module && Module.velkorin && "
                                 "Module.velkorin.state.presents > 0) && " + then)
    if not open_lesson("lesson-open.txt", "# a lesson\nf = cos(x)\nview = 1,0,0.05\nstyle = 2\n",
                       "location.search.indexOf('?f=cos(x)') === 0"):
        return "session-buttons: Open lesson did not start the file's session (%s)" % query_now(browser)
    problem = same_picture("session-open-lesson", browser, page, tool, out, "f=cos(x)&view=1,0,0.05&style=2")
    if problem:
        return problem
    if query_now(browser) != "f=cos(x)&view=1,0,0.05&style=2":
        return "session-buttons: after Open lesson the address is %r" % query_now(browser)
    if not open_lesson("lesson-bad.txt", "f = sin(x)\nzoom = 2\nf = sin(x\n",
                       "!!document.getElementById('session-note')"):
        return "session-buttons: after a bad lesson the page did not start"
    said = note_text(browser)
    if not said.startswith("plotter: lesson-bad.txt:2: unknown setting 'zoom'\nplotter: lesson-bad.txt:3: expression 'sin(x': "):
        return "session-buttons: a bad lesson says %r" % said
    if not wait_for(browser, "location.search === '?f=cos(x)&view=1,0,0.05&style=2'"):
        return "session-buttons: a bad lesson changed the session to %r" % query_now(browser)
    # New: a question first; Cancel keeps the session, New empties it.
    click(browser, "#new-session")
    if not wait_for(browser, "document.getElementById('new-session-dialog').open"):
        return "session-buttons: New asked nothing"
    click(browser, "#new-session-dialog button[value=cancel]")
    if not wait_for(browser, "!document.getElementById('new-session-dialog').open") or \
            browser.evaluate("Module.velkorin.ended") or query_now(browser) != "f=cos(x)&view=1,0,0.05&style=2":
        return "session-buttons: Cancel did not keep the session"
    click(browser, "#new-session")
    wait_for(browser, "document.getElementById('new-session-dialog').open")
    click(browser, "#new-session-dialog button[value=new]")
    if not wait_for(browser, "location.search === '' && !!(window.Module && Module.velkorin && "
                             "Module.velkorin.state.presents > 0)"):
        return "session-buttons: New did not start an empty session (%s)" % query_now(browser)
    page.settle()
    problem = same_picture("session-new", browser, page, tool, out, "")
    if problem:
        return problem
    if not wait_for(browser, "!!localStorage.getItem('%s') && JSON.parse(localStorage.getItem('%s')).query === ''"
                    % (KEY, KEY)):
        return "session-buttons: after New the storage holds %r" % kept_record(browser)
    return None


def wait_controlled(browser):
    """Until a service worker controls the page and its cache holds every
    file of its list."""
    return wait_for(browser, "!!navigator.serviceWorker.controller", 30) and wait_for_promise(
        browser, "caches.keys().then(function (k) { return k.length === 1 && k[0].indexOf('velkorin-site-') === 0; })")


def run_offline(browser, base, tool, out, site, viewport):
    """After one visit of plotter.html, with the server gone: a reload,
    the duel (never visited), the index and a plotter address with its
    options all start."""
    def offline():
        server, own = serve(site)
        stopped = False
        try:
            new_page(browser, own + "plotter.html", viewport)
            if not wait_controlled(browser):
                return "offline: no service worker took the page with the site's files"
            server.shutdown()
            server.server_close()
            stopped = True
            checks = [("plotter.html", "plotter"), ("duel.html?size=12&seed=7&frame-ms=50", "duel"),
                      ("plotter.html?f=sin(x)&view=0,0,0.02", "plotter")]
            browser.call("Page.reload")
            if not wait_for(browser, "!!(window.Module && Module.velkorin && Module.velkorin.state.presents > 0)", 30):
                return "offline: the plotter did not start again offline"
            for address, program in checks:
                browser.navigate(own + address)
                if not wait_for(browser, "!!(window.Module && Module.velkorin && Module.velkorin.state.presents > 0)",
                                30):
                    return "offline: %s did not start offline" % address
            browser.navigate(own + "index.html")
            if not wait_for(browser, "document.title === 'Plotter and Duel'"):
                return "offline: the index page did not open offline"
            return None
        finally:
            if not stopped:
                server.shutdown()
                server.server_close()
    return in_fresh_profile(browser, viewport, offline)


def run_site_update(browser, base, tool, out, site, viewport):
    """A new version of the site (another sw.js, other files) takes the
    old files' place at the next visit; the open page says so."""
    copy = tempfile.mkdtemp(prefix="velkorin-site-")
    shutil.rmtree(copy)
    shutil.copytree(site, copy)

    def update():
        server, own = serve(copy)
        try:
            new_page(browser, own + "plotter.html", viewport)
            if not wait_controlled(browser):
                return "site-update: no service worker took the page"
            old = browser.evaluate("caches.keys().then(function (k) { return k[0]; })", await_promise=True)
            sw = open(os.path.join(copy, "sw.js")).read()
            with open(os.path.join(copy, "sw.js"), "w") as f:
                f.write(re.sub(r"(var CACHE = PREFIX \+ ')[0-9a-f]+'", r"\g<1>0123456789abcdef'", sw))
            with open(os.path.join(copy, "page.css"), "a") as f:
                f.write("/* the new version */\n")
            new_page(browser, own + "plotter.html", viewport)
            if not wait_for_promise(browser, "caches.keys().then(function (k) { return k.length === 1 && "
                                             "k[0] === 'velkorin-site-0123456789abcdef'; })"):
                return "site-update: the new version's cache did not take the old one's (%s) place" % old
            if not browser.evaluate("caches.match('page.css').then(function (r) { return r.text(); })"
                                    ".then(function (t) { return t.indexOf('the new version') >= 0; })",
                                    await_promise=True):
                return "site-update: the cache holds the old page.css"
            if not wait_for(browser, "!!document.getElementById('site-update')"):
                return "site-update: the open page did not say that a new version is ready"
            new_page(browser, own + "plotter.html", viewport)
            if not browser.evaluate("fetch('page.css').then(function (r) { return r.text(); })"
                                    ".then(function (t) { return t.indexOf('the new version') >= 0; })",
                                    await_promise=True):
                return "site-update: the next visit still gets the old page.css"
            return None
        finally:
            server.shutdown()
            server.server_close()
    try:
        return in_fresh_profile(browser, viewport, update)
    finally:
        shutil.rmtree(copy, ignore_errors=True)


def run_manifest(browser, base, tool, out, site, viewport):
    """The web app manifest as the browser reads it: no errors, the
    fields an installed app needs, icons of 192 and 512 pixels that are
    the programs' own; and the browser finds the page installable."""
    new_page(browser, base + "plotter.html", viewport)
    manifest = browser.call("Page.getAppManifest")
    if manifest.get("errors"):
        return "manifest: %r" % manifest["errors"]
    data = json.loads(manifest["data"])
    for field, value in (("name", "Plotter and Duel"), ("short_name", "Plotter"), ("start_url", "plotter.html"),
                         ("display", "standalone")):
        if data.get(field) != value:
            return "manifest: %s is %r" % (field, data.get(field))
    sizes = {}
    for icon in data["icons"]:
        w, h, _ = decode_png(open(os.path.join(site, icon["src"]), "rb").read())
        sizes[icon["sizes"]] = (w, h)
    if sizes.get("192x192") != (192, 192) or sizes.get("512x512") != (512, 512):
        return "manifest: the icons are %r" % sizes
    wait_controlled(browser)
    errors = browser.call("Page.getInstallabilityErrors").get("installabilityErrors")
    if errors:
        return "manifest: the browser finds the page not installable: %r" % errors
    return None


SESSION_CHECKS = [("session-kept", run_session_kept), ("session-bad", run_session_bad),
                  ("session-buttons", run_session_buttons), ("offline", run_offline),
                  ("site-update", run_site_update), ("manifest", run_manifest)]
