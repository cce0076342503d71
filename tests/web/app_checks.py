"""The web build as an installed app: installable, offline, updated. Called by browser_test.py
with its DevTools connection; only the standard library."""
import json
import os
import shutil
import struct
import sys
import tempfile
import threading
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import web_serve  # noqa: E402
import web_site  # noqa: E402

# The manifest as the page's browser reads it: field, what it must be.
MANIFEST = [
    ("name", "Brickspell"),
    ("short_name", "Brickspell"),
    ("start_url", "./brickspell.html"),
    ("display", "fullscreen"),
    ("orientation", "portrait"),
    ("theme_color", "#141a2e"),
    ("background_color", "#141a2e"),
]
# Every icon the manifest declares: file, side in pixels, purpose.
ICONS = [
    ("icon-192.png", 192, "any"),
    ("icon-512.png", 512, "any"),
    ("icon-maskable-512.png", 512, "maskable"),
]
# What a host must serve, and nothing else.
SITE_FILES = {"brickspell.html", "brickspell.js", "brickspell.wasm", "brickspell.data", "manifest.webmanifest",
              "sw.js", "logo.png"} | {name for name, _, _ in ICONS}

FIRST_FRAME = "typeof Module !== 'undefined' && (Module.brickspellFrames || 0) > 0"
CONTROLLED = "!!navigator.serviceWorker.controller && navigator.serviceWorker.controller.state === 'activated'"


def await_value(dt, expression):
    result = dt.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
    if "exceptionDetails" in result:
        raise RuntimeError(f"devtools: {expression}: {result['exceptionDetails']}")
    return result["result"].get("value")


def png_size(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    return struct.unpack(">II", data[16:24])


def reload_and_wait(dt, what, timeout=30):
    dt.evaluate("window.brickspellBeforeReload = true")
    dt.call("Page.reload")
    dt.wait_for(f"!window.brickspellBeforeReload && {FIRST_FRAME}", timeout, what)


def check_site_folder(site):
    have = set(os.listdir(site))
    assert have == SITE_FILES, f"the site folder holds {sorted(have ^ SITE_FILES)} against what a host serves"


def check_installable(dt, base):
    """The manifest's fields and icons as declared, and the browser's own verdict: installable."""
    dt.wait_for(CONTROLLED, 30, "the service worker in control")
    manifest = json.loads(await_value(dt, "fetch('manifest.webmanifest').then(r => r.text())"))
    for field, want in MANIFEST:
        assert manifest.get(field) == want, f"manifest {field}: {manifest.get(field)!r}, not {want!r}"
    declared = {(i["src"], i["sizes"], i.get("purpose", "any")) for i in manifest["icons"]}
    assert declared == {(f, f"{s}x{s}", p) for f, s, p in ICONS}, f"manifest icons: {sorted(declared)}"
    for name, side, _ in ICONS:
        with urllib.request.urlopen(base.rsplit("/", 1)[0] + "/" + name) as r:
            assert r.headers["Content-Type"] == "image/png", f"{name}: {r.headers['Content-Type']}"
            assert png_size(r.read()) == (side, side), f"{name} is not {side} x {side}"
    errors = dt.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
    assert errors == [], f"not installable: {errors}"


def check_offline(dt, marker):
    """With the network off a reload starts the game from the worker's cache, progress kept."""
    dt.call("Network.enable")
    dt.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1, uploadThroughput=-1)
    try:
        reload_and_wait(dt, "the first frame offline")
        kept = dt.evaluate("Module.brickspellInspect('print store BrowserTestMarker')")
        assert kept == f'store BrowserTestMarker = text "{marker}"', f"offline the progress is gone: {kept!r}"
        dt.wait_for("Module.brickspellFrames > 30", 15, "thirty frames offline")
    finally:
        dt.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                uploadThroughput=-1)


def check_loading_screen(dt, url, loading_text):
    """A first visit on a slow link: the loading screen speaks the game's language and its bar
    only grows, to 100 % over every download, and it is gone once the game draws."""
    dt.call("Network.enable")
    dt.call("Network.emulateNetworkConditions", offline=False, latency=40, downloadThroughput=600_000,
            uploadThroughput=600_000)
    try:
        dt.call("Page.navigate", url=url)
        seen, end = [], time.time() + 60
        while time.time() < end:
            try:
                state = dt.evaluate("[document.querySelector('#loading .text') && "
                                    "document.querySelector('#loading .text').textContent, "
                                    "document.querySelector('#loading .percent') && "
                                    "document.querySelector('#loading .percent').textContent, "
                                    "typeof Module !== 'undefined' && (Module.brickspellFrames || 0) > 0]")
            except RuntimeError:
                state = None  # the page has no context yet
            if state and state[1]:
                seen.append(state)
            if state and state[2]:
                break
            time.sleep(0.05)
    finally:
        dt.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                uploadThroughput=-1)
    assert seen and seen[-1][2], "the game never drew its first frame"
    assert {text for text, _, _ in seen} == {loading_text}, f"loading texts: {sorted({t for t, _, _ in seen})}"
    percents = [int(p.rstrip("%")) for _, p, _ in seen]
    assert percents == sorted(percents) and len(set(percents)) > 3, f"the bar went {percents}"
    assert percents[-1] == 100, f"the bar ended at {percents[-1]} %"
    dt.wait_for("!document.getElementById('loading')", 5, "the loading screen gone")


def check_update(dt, out):
    """A rebuilt copy of the site replaces the old cache, and the next start runs it (its first
    visit, on a slow link, shows the loading screen)."""
    copy = tempfile.mkdtemp(prefix="brickspell-site-")
    site = os.path.join(copy, "site")
    ready, holder = threading.Event(), {}

    def on_ready(httpd):
        holder["server"] = httpd
        ready.set()

    try:
        first = web_site.build(out, os.path.join(out, "pictures"), site, label="update-test-1")
        threading.Thread(target=web_serve.serve, args=(site, 0, on_ready, True), daemon=True).start()
        ready.wait(120)  # the server compresses the site first
        url = f"http://127.0.0.1:{holder['server'].server_address[1]}/brickspell.html"
        check_loading_screen(dt, url + "?lang=ru", "Загрузка...")
        dt.wait_for(f"{FIRST_FRAME} && Module.brickspellBuild === '{first}'", 30, "the first build")
        dt.wait_for(CONTROLLED, 30, "the first build's worker in control")
        second = web_site.build(out, os.path.join(out, "pictures"), site, label="update-test-2")
        assert second != first
        # The visit after the rebuild asks for it; the browser installs it beside the running
        # game when it can: at the latest once the player has left the game (here for a page of
        # the site that does not draw: a drawing page can hold the update back in this browser).
        reload_and_wait(dt, "the start that asks for the new build")
        dt.call("Page.navigate", url=url.replace("brickspell.html", "manifest.webmanifest"))
        dt.wait_for("location.pathname.endsWith('.webmanifest')", 20, "the player away from the game")
        dt.evaluate("navigator.serviceWorker.getRegistration().then(r => r.update()).catch(() => {}), 0")
        dt.wait_for("navigator.serviceWorker.getRegistration().then(r => { window.brickspellWaiting = !!(r && r.waiting); })"
                    " && window.brickspellWaiting", 60, "the new build installed and waiting")
        # ...and the next start runs it, from its own cache alone.
        dt.call("Page.navigate", url=url)
        dt.wait_for(f"{FIRST_FRAME} && Module.brickspellBuild === '{second}'", 40, "the new build running")
        end = time.time() + 10
        while (caches := await_value(dt, "caches.keys()")) != [f"brickspell-{second}"] and time.time() < end:
            time.sleep(0.2)
        assert caches == [f"brickspell-{second}"], f"caches after the update: {caches}"
    finally:
        if "server" in holder:
            holder["server"].shutdown()
        shutil.rmtree(copy, ignore_errors=True)
