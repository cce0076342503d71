#!/usr/bin/env python3
"""The web build in headless Chromium, driven over the DevTools protocol.

    python3 tests/web/browser_test.py BUILD_WEB_DIR [--bench [--plain]]

Serves BUILD_WEB_DIR/site on localhost, opens the game, and checks: the first frame comes, the
console stays free of errors, a screenshot shows the game, a drag on the field aims and the
release fires balls, a value saved before a reload is still there after it, and the site as an
installed app (app_checks.py: installable, offline, updated), and on an emulated phone (390 x 844
at density 3, touch only, the browser's autoplay policy) the phone's habits (phone_checks).
Screenshots are kept in
BUILD_WEB_DIR (browser-*.png) as CI artefacts. With --bench it measures instead (first frame on
a slow phone, sizes, frames per second in a 100-ball volley with the processor slowed); it also
measures a build folder without a site (an older build), --plain serving it uncompressed.
Only the standard library.
"""
import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
sys.path.insert(0, HERE)
import web_serve  # noqa: E402
import app_checks  # noqa: E402

WIDTH, HEIGHT = 540, 960


class DevTools:
    """A minimal websocket client speaking the DevTools protocol to one page."""

    def __init__(self, ws_url):
        host_port, path = ws_url[len("ws://"):].split("/", 1)
        host, port = host_port.split(":")
        self.sock = socket.create_connection((host, int(port)), timeout=30)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET /{path} HTTP/1.1\r\nHost: {host_port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise RuntimeError("devtools: connection closed during the handshake")
            response += chunk
        head, self.buffer = response.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise RuntimeError("devtools: handshake refused: " + head.decode(errors="replace"))
        self.next_id = 0
        self.events = []

    def _recv_exact(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise RuntimeError("devtools: connection closed")
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def _recv_message(self):
        parts = []
        while True:
            b0, b1 = self._recv_exact(2)
            length = b1 & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._recv_exact(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._recv_exact(8))[0]
            payload = self._recv_exact(length)
            opcode = b0 & 0x0F
            if opcode == 8:
                raise RuntimeError("devtools: closed by the browser")
            if opcode in (0, 1, 2):
                parts.append(payload)
                if b0 & 0x80:
                    return json.loads(b"".join(parts))

    def _send(self, text):
        data = text.encode()
        header = bytes([0x81])
        if len(data) < 126:
            header += bytes([0x80 | len(data)])
        elif len(data) < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(data))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(data))
        mask = os.urandom(4)
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def call(self, method, **params):
        self.next_id += 1
        wanted = self.next_id
        self._send(json.dumps({"id": wanted, "method": method, "params": params}))
        while True:
            message = self._recv_message()
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError(f"devtools: {method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"devtools: {expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout, what):
        end = time.time() + timeout
        while time.time() < end:
            try:
                if self.evaluate(expression):
                    return
            except RuntimeError as error:
                # A page that is navigating (a reload) has no context to evaluate in yet.
                if "navigated or closed" not in str(error) and "context" not in str(error):
                    raise
            time.sleep(0.1)
        raise AssertionError(f"timed out waiting for {what}")

    def screenshot(self, path):
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        with open(path, "wb") as f:
            f.write(data)
        return data

    def mouse(self, kind, x, y, buttons):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                  buttons=buttons, clickCount=1 if kind != "mouseMoved" else 0)


def png_colours(data):
    """Distinct colours of an 8-bit RGB(A) PNG, sampled on a grid."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "unexpected PNG format"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 0xFF
            elif f == 2:
                line[i] = (line[i] + b) & 0xFF
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        prev = line
    colours = set()
    for y in range(0, height, 8):
        for x in range(0, width, 8):
            colours.add(rows[y][x * channels:x * channels + 3])
    return colours


def design_to_page(printed):
    """A widget's printed position ("NAME.position = (x, y)") on the 1080 x 1920 design canvas,
    y up, as a point of the WIDTH x HEIGHT page."""
    x, y = (float(v) for v in printed.split("= (")[1].rstrip(")").split(","))
    return x * WIDTH / 1080, (1920 - y) * HEIGHT / 1920


def find_chromium():
    for name in (os.environ.get("BRICKSPELL_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise SystemExit("browser test: no chromium on PATH (set BRICKSPELL_CHROMIUM)")


def start_browser(profile):
    # The browser's own autoplay policy holds: no autoplay flag, and no --mute-audio (a muted
    # browser lets every page start its audio without a gesture).
    args = [find_chromium(), "--headless", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic",
            "--enable-unsafe-swiftshader",
            f"--user-data-dir={profile}", "--remote-debugging-port=0", "about:blank"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.insert(1, "--no-sandbox")  # Chromium refuses to start as root otherwise
    browser = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    end = time.time() + 30
    while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
        if time.time() > end or browser.poll() is not None:
            raise SystemExit("browser test: chromium did not start")
        time.sleep(0.1)
    port = int(open(port_file).read().split()[0])
    return browser, port


def page_socket(port):
    end = time.time() + 10
    while time.time() < end:
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as r:
            pages = [t for t in json.load(r) if t.get("type") == "page"]
        if pages:
            return pages[0]["webSocketDebuggerUrl"]
        time.sleep(0.1)
    raise SystemExit("browser test: no page target")


def console_errors(events):
    errors = []
    for e in events:
        if e["method"] == "Runtime.exceptionThrown":
            errors.append(e["params"]["exceptionDetails"].get("text", "exception"))
        elif e["method"] == "Runtime.consoleAPICalled" and e["params"]["type"] == "error":
            errors.append(" ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"]))
        elif e["method"] == "Log.entryAdded" and e["params"]["entry"]["level"] == "error":
            text = e["params"]["entry"]["text"]
            if "favicon.ico" not in text + e["params"]["entry"].get("url", ""):
                errors.append(text)
    return errors


# The benchmark's conditions: a slow phone's link and processor, and the two screens.
SLOW_LINK = {"latency": 150, "downloadThroughput": 1_600_000 / 8, "uploadThroughput": 750_000 / 8}
SCREENS = [  # name, device metrics
    ("540x960", {"width": 540, "height": 960, "deviceScaleFactor": 1, "mobile": False}),
    ("390x844 at density 3", {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}),
]
CPU_SLOWDOWN = 4
FIRST_FRAME_JS = "typeof Module !== 'undefined' && (Module.brickspellFrames || 0) > 0"


def start_volley(dt, base, width, height):
    """A battle with 100 balls in flight that stay in flight: as the desktop volley benchmark
    does, blocks that never break and a frost wall that never melts keep every ball in play."""
    dt.call("Page.navigate", url=base + "?scene=battle")
    dt.wait_for(FIRST_FRAME_JS, 60, "the first frame")
    dt.wait_for("Module.brickspellInspect('print GameHelper.PlayGame') === 'GameHelper.PlayGame = true'", 60,
                "the aiming phase")
    for kind in ("rawKeyDown", "keyUp"):
        dt.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape", windowsVirtualKeyCode=27)
    inspect = "Module.brickspellInspect"
    blocks = dt.evaluate(f"{inspect}('print Health_Block.Hp_Block')").splitlines()
    for i in range(len(blocks)):
        assert dt.evaluate(f"{inspect}('set Health_Block[{i}].Hp_Block 1000000')") == ""
    for command in ("set Frost_Wall.active true", "set Frost_Wall.Life_Wall 1000000000",
                    "set Ballistic.BallsAmount 100"):
        assert dt.evaluate(f"{inspect}('{command}')") == "", command
    time.sleep(0.3)
    x, y = width * 0.5, height * 0.55
    dt.mouse("mouseMoved", x, y, 0)
    dt.mouse("mousePressed", x, y, 1)
    for step in range(1, 11):
        dt.mouse("mouseMoved", x - width / 68 * step, y - height / 80 * step, 1)
        time.sleep(0.03)
    dt.mouse("mouseReleased", x - width / 6.8, y - height / 8, 0)
    dt.wait_for(f"parseInt({inspect}('print count Ball').split('= ')[1]) >= 100", 90, "100 balls in flight")


def sample_frames(dt, seconds=1.0, count=4):
    """Frames per second, and the milliseconds per frame of the game's own work and of its
    drawing where the build reports them."""
    samples = []
    read = "[Module.brickspellFrames, performance.now(), Module.brickspellGameMs, Module.brickspellDrawMs]"
    for _ in range(count):
        f0, t0, g0, d0 = dt.evaluate(read)
        time.sleep(seconds)
        f1, t1, g1, d1 = dt.evaluate(read)
        frames = max(f1 - f0, 1)
        split = ((g1 - g0) / frames, (d1 - d0) / frames) if g0 is not None and g1 is not None else None
        samples.append(((f1 - f0) * 1000.0 / (t1 - t0), split, dt.evaluate("Module.brickspellInspect('print count Ball')")))
    return samples


def bench(dt, base, out, site):
    """The web build's figures: first frame on a slow phone from a fresh profile, download
    sizes, and frames per second with 100 balls in flight with the processor slowed as a
    low-end phone's. A measurement, not a pass/fail check."""
    served = site if os.path.isdir(site) else out
    # A fresh profile: nothing cached, no service worker.
    dt.call("Network.enable")
    dt.call("Network.setCacheDisabled", cacheDisabled=True)
    dt.call("Network.emulateNetworkConditions", offline=False, **SLOW_LINK)
    dt.call("Emulation.setCPUThrottlingRate", rate=CPU_SLOWDOWN)
    dt.call("Emulation.setDeviceMetricsOverride", **SCREENS[1][1])
    transferred = {}
    started = time.time()
    dt.call("Page.navigate", url=base)
    dt.wait_for(FIRST_FRAME_JS, 120, "the first frame on the slow phone")
    first = dt.evaluate("Module.brickspellFirstFrameMs")
    downloaded = dt.evaluate("Module.brickspellDownloadedMs")
    for e in dt.events:
        if e["method"] == "Network.loadingFinished":
            transferred[e["params"]["requestId"]] = e["params"]["encodedDataLength"]
    print(f"bench: slow phone (1.6 Mbit/s, 150 ms, CPU x{CPU_SLOWDOWN}, 390x844 at density 3, fresh profile): "
          f"first frame {first / 1000:.2f} s after navigation ({time.time() - started:.2f} s seen by the test), "
          f"{sum(transferred.values()) / 1e6:.2f} MB transferred"
          + (f", the last byte at {downloaded / 1000:.2f} s" if downloaded else ""))
    dt.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1, uploadThroughput=-1)
    dt.call("Network.setCacheDisabled", cacheDisabled=False)
    for name in ("brickspell.wasm", "brickspell.js", "brickspell.data"):
        raw = open(os.path.join(served, name), "rb").read()
        print(f"bench: {name} {len(raw) / 1e6:.2f} MB, {len(zlib.compress(raw, 9)) / 1e6:.2f} MB with gzip")
    for name, metrics in SCREENS:
        dt.call("Emulation.setCPUThrottlingRate", rate=1)
        dt.call("Emulation.setDeviceMetricsOverride", **metrics)
        start_volley(dt, base, metrics["width"], metrics["height"])
        dt.call("Emulation.setCPUThrottlingRate", rate=CPU_SLOWDOWN)
        time.sleep(1.0)
        for fps, split, balls in sample_frames(dt):
            work = f", game {split[0]:.1f} ms + drawing {split[1]:.1f} ms a frame" if split else ""
            print(f"bench: {name}, CPU x{CPU_SLOWDOWN}: {fps:.1f} frames/s with {balls}{work}")
        dt.call("Emulation.setCPUThrottlingRate", rate=1)


PHONE_WIDTH, PHONE_HEIGHT, PHONE_DENSITY = 390, 844, 3


def page_targets(port):
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as r:
        return [t for t in json.load(r) if t.get("type") == "page"]


def phone_point(dt, name):
    """Where a widget is on the phone's page: the design canvas letterboxed into it."""
    printed = dt.evaluate(f"Module.brickspellInspect('print {name}.position')")
    x, y = (float(v) for v in printed.split("= (")[1].rstrip(")").split(","))
    scale = min(PHONE_WIDTH / 1080, PHONE_HEIGHT / 1920)
    return (x * scale + (PHONE_WIDTH - 1080 * scale) / 2,
            (1920 - y) * scale + (PHONE_HEIGHT - 1920 * scale) / 2)


def touch_tap(dt, x, y, settle=0.4):
    dt.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    time.sleep(0.05)
    dt.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    time.sleep(settle)


def phone_session(port):
    dt = DevTools(page_socket(port))
    for domain in ("Page", "Runtime", "Log"):
        dt.call(f"{domain}.enable")
    dt.call("Emulation.setDeviceMetricsOverride", width=PHONE_WIDTH, height=PHONE_HEIGHT,
            deviceScaleFactor=PHONE_DENSITY, mobile=True)
    dt.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    return dt


def started(dt, what, frames=30):
    dt.wait_for(f"typeof Module !== 'undefined' && (Module.brickspellFrames || 0) > {frames}", 30, what)


# Everything in the data directory's database, as text: what the page has really written.
IDB_TEXT = """new Promise(function (resolve, reject) {
  var open = indexedDB.open(Module.brickspellDataDir);
  open.onerror = function () { reject(open.error); };
  open.onsuccess = function () {
    var all = open.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').getAll();
    all.onsuccess = function () {
      var text = '';
      all.result.forEach(function (e) {
        if (e.contents) for (var i = 0; i < e.contents.length; ++i) text += String.fromCharCode(e.contents[i]);
      });
      open.result.close();
      resolve(text);
    };
  };
})"""


def database_holds(dt, needle):
    result = dt.call("Runtime.evaluate", expression=f"({IDB_TEXT}).then(function (t) {{ return t.indexOf({json.dumps(needle)}) >= 0; }})",
                     awaitPromise=True, returnByValue=True)
    if "exceptionDetails" in result:
        raise RuntimeError(f"reading the database: {result['exceptionDetails']}")
    return result["result"]["value"]


def phone_checks(base, out):
    """The phone's habits in a profile of their own (at density 3 the software renderer of a
    headless browser draws a few frames a second, hence the long waits): sound from the first tap, the promo field
    typed through the keyboard's input element, a sharp canvas after a density change, the
    turn hint sideways, a hidden page's save with its quit callbacks, the back gesture in a
    battle, one game per profile, and the phone's wish for less motion taken as the default."""
    profile = tempfile.mkdtemp(prefix="brickspell-phone-")
    browser, port = start_browser(profile)
    inspect = "Module.brickspellInspect"
    try:
        dt = phone_session(port)
        # The phone asks for less motion: the game takes it as its default.
        dt.call("Emulation.setEmulatedMedia", features=[{"name": "prefers-reduced-motion", "value": "reduce"}])
        dt.call("Page.navigate", url=base + "?scene=menu&lang=en")
        started(dt, "the menu on the phone")
        motion = dt.evaluate(f"{inspect}('print ComfortPanel.reducedMotion')")
        assert motion == "ComfortPanel.reducedMotion = true", f"the system's wish for less motion: {motion!r}"
        dt.wait_for("typeof Module.brickspellPersisted === 'boolean'", 10, "the answer to the persistent storage request")

        # Sound: the browser keeps audio suspended until a gesture; a touchstart is not one,
        # the lifted finger is.
        audio = "Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state"
        assert dt.evaluate(audio) == "suspended", f"audio before any tap: {dt.evaluate(audio)}"
        x, y = phone_point(dt, "StartGamePanel/Card/StartButton")
        dt.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        time.sleep(0.2)
        dt.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        dt.wait_for(f"({audio}) === 'running'", 5, "the audio context running after the first tap")

        # The promo field: a tap focuses the page's input element (what opens a phone's
        # keyboard), and what the keyboard types is the field's text; its enter key applies it.
        time.sleep(0.5)
        touch_tap(dt, *phone_point(dt, "SettingButton"), settle=0.8)
        touch_tap(dt, *phone_point(dt, "PromoButton"), settle=0.8)
        touch_tap(dt, *phone_point(dt, "IfProComde"))
        focused = dt.evaluate("document.activeElement && document.activeElement.tagName + '#' + document.activeElement.id")
        assert focused == "INPUT#brickspell-field", f"the tap on the promo field focused {focused!r}"
        gold = dt.evaluate(f"{inspect}('print InvHelper.Gold')")
        dt.call("Input.insertText", text="MORVELAFLOAT")
        time.sleep(0.2)
        typed = dt.evaluate(f"{inspect}('print IfProComde.text')")
        assert typed == 'IfProComde.text = "MORVELAFLOAT"', f"the promo field after typing: {typed}"
        dt.screenshot(os.path.join(out, "browser-phone-promo.png"))
        for kind in ("keyDown", "keyUp"):
            dt.call("Input.dispatchKeyEvent", type=kind, key="Enter", code="Enter", windowsVirtualKeyCode=13)
        dt.wait_for(f"{inspect}('print active SettingPanel/NagradaPanel') === 'active SettingPanel/NagradaPanel = true'",
                    5, "the promo reward after the keyboard's enter")
        paid = dt.evaluate(f"{inspect}('print InvHelper.Gold')")
        assert paid != gold, f"the code paid nothing ({gold} before, {paid} after)"

        # A change of density alone (the same size in points) gives a canvas of device pixels.
        for density in (2, PHONE_DENSITY):
            dt.call("Emulation.setDeviceMetricsOverride", width=PHONE_WIDTH, height=PHONE_HEIGHT,
                    deviceScaleFactor=density, mobile=True)
            dt.wait_for(f"Module.canvas.width === {PHONE_WIDTH * density} && Module.canvas.clientWidth === {PHONE_WIDTH}",
                        10, f"a sharp canvas at density {density}")
        time.sleep(0.3)
        colours = png_colours(dt.screenshot(os.path.join(out, "browser-phone-density.png")))
        assert len(colours) > 40, f"the canvas looks blank after the density change ({len(colours)} colours)"

        # Sideways on a phone: the turn hint covers the page; upright again it is gone.
        hint = "getComputedStyle(document.getElementById('turn-hint')).display"
        for width, height, shown in ((PHONE_HEIGHT, PHONE_WIDTH, "flex"), (PHONE_WIDTH, PHONE_HEIGHT, "none")):
            dt.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                    deviceScaleFactor=PHONE_DENSITY, mobile=True)
            dt.wait_for(f"{hint} === '{shown}'", 5, f"the turn hint {shown} at {width} x {height}")
            dt.screenshot(os.path.join(out, f"browser-phone-{'sideways' if shown == 'flex' else 'upright'}.png"))

        # A hidden page runs the quit callbacks and writes the store: "GuaranteeSaleTime" is
        # written only on quitting, so in this fresh profile it can only come from the hide.
        assert dt.evaluate(f"{inspect}('print store GuaranteeSaleTime')") == "store GuaranteeSaleTime = absent"
        hidden_at = dt.evaluate("performance.now()")
        dt.evaluate("Object.defineProperty(document, 'visibilityState', {configurable: true, get: function () { return 'hidden'; }});"
                    "document.dispatchEvent(new Event('visibilitychange'));")
        dt.wait_for(f"(Module.brickspellSavedAt || 0) > {hidden_at}", 30, "the save of the hidden page")
        stamp = dt.evaluate(f"{inspect}('print store GuaranteeSaleTime')")
        assert stamp.startswith("store GuaranteeSaleTime = text "), f"after the hide: {stamp}"
        assert database_holds(dt, "GuaranteeSaleTime"), "the hide's quit callback never reached the database"
        assert database_holds(dt, json.loads(stamp.split(" = text ", 1)[1])), "the stored moment is not in the database"
        dt.evaluate("delete document.visibilityState;")

        # The back gesture in a battle pauses it, and the page stays. The battle is one a
        # player past the tutorial starts from the menu's play button (the pause button shows).
        for key, value in (("TrainingCount", 3), ("Campaigning_Complete_Level", 1), ("Next_Game_State", 2)):
            assert dt.evaluate(f"{inspect}('store set {key} float {value}')") == ""
            assert dt.evaluate(f"{inspect}('set InvHelper.{key} {value}')") == ""
        written = dt.evaluate("performance.now()")
        dt.wait_for(f"(Module.brickspellSavedAt || 0) > {written}", 30, "the save of the player's progress")
        dt.evaluate("window.brickspellBeforeBattle = true")
        dt.call("Page.navigate", url=base + "?scene=menu&lang=en")
        dt.wait_for("!window.brickspellBeforeBattle && typeof Module !== 'undefined' && (Module.brickspellFrames || 0) > 30",
                    60, "the menu again")
        touch_tap(dt, *phone_point(dt, "StartGamePanel/Card/StartButton"))
        touch_tap(dt, *phone_point(dt, "PlayGameButton"))
        dt.wait_for(f"{inspect}('print GameHelper.PlayGame') === 'GameHelper.PlayGame = true'", 20, "the aiming phase")
        time.sleep(0.5)
        assert dt.evaluate(f"{inspect}('print active PausePanel')") == "active PausePanel = false"
        where = dt.evaluate("location.href")
        dt.evaluate("history.back()")
        dt.wait_for(f"{inspect}('print active PausePanel') === 'active PausePanel = true'", 5,
                    "the pause panel after the back gesture")
        assert dt.evaluate("location.href") == where, "the back gesture left the page"
        dt.screenshot(os.path.join(out, "browser-phone-back.png"))

        # One game per profile: a second tab says so, never starts and never writes; once the
        # first is closed it takes over with the first's progress.
        marker = f"phone-{int(time.time())}"
        assert dt.evaluate(f"{inspect}('store set BrowserTestMarker text {marker}')") == ""
        written = dt.evaluate("performance.now()")
        dt.wait_for(f"(Module.brickspellSavedAt || 0) > {written}", 30, "the first tab's save")
        first = next(t["id"] for t in page_targets(port) if t.get("url") == where)
        second_id = dt.call("Target.createTarget", url=base + "?scene=menu&lang=en")["targetId"]
        second = DevTools(next(t["webSocketDebuggerUrl"] for t in page_targets(port) if t["id"] == second_id))
        for domain in ("Page", "Runtime", "Log"):
            second.call(f"{domain}.enable")
        second.wait_for("typeof Module !== 'undefined' && Module.brickspellSecondTab === true", 30,
                        "the second tab's notice")
        notice = second.evaluate("document.getElementById('brickspell-notice').textContent")
        assert "another tab" in notice, f"the second tab's notice: {notice!r}"
        second.evaluate("document.dispatchEvent(new Event('visibilitychange')); window.dispatchEvent(new Event('pagehide'))")
        time.sleep(1.0)
        state = second.evaluate("[Module.brickspellWrites, Module.brickspellFrames || 0, Module.brickspellOwnsStore]")
        assert state == [0, 0, False], f"the second tab wrote or started: writes, frames, owner = {state}"
        second.screenshot(os.path.join(out, "browser-phone-second-tab.png"))
        dt.call("Target.closeTarget", targetId=first)
        second.wait_for("typeof Module !== 'undefined' && Module.brickspellOwnsStore === true && (Module.brickspellFrames || 0) > 10",
                        30, "the second tab taking over once the first is closed")
        kept = second.evaluate(f"{inspect}('print store BrowserTestMarker')")
        assert kept == f'store BrowserTestMarker = text "{marker}"', f"the second tab's progress: {kept!r}"

        # The browser's own notes about passive touch listeners are not the page's errors.
        errors = [e for e in console_errors(dt.events + second.events) if "Ignored attempt to cancel a touch" not in e]
        assert not errors, "console errors on the phone:\n" + "\n".join(errors)
        print("browser test: phone habits passed")
    finally:
        browser.terminate()
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            browser.kill()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    out = os.path.abspath(next((a for a in sys.argv[1:] if not a.startswith("--")), "build/web"))
    bench_only = "--bench" in sys.argv
    ready = threading.Event()
    holder = {}

    def on_ready(httpd):
        holder["port"] = httpd.server_address[1]
        ready.set()

    # The site folder is what a host serves (scripts/web.sh makes it); the build folder keeps
    # the screenshots.
    # (--bench measures an older build without one, and --plain serves it uncompressed, as
    # before.)
    site = os.path.join(out, "site")
    served = site if os.path.isdir(site) else out
    threading.Thread(target=web_serve.serve, args=(served, 0, on_ready, True, "--plain" not in sys.argv),
                     daemon=True).start()
    ready.wait(120)  # the server compresses the site first
    base = f"http://127.0.0.1:{holder['port']}/brickspell.html"
    profile = tempfile.mkdtemp(prefix="brickspell-chromium-")
    browser, port = start_browser(profile)
    try:
        dt = DevTools(page_socket(port))
        dt.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1, mobile=False)
        for domain in ("Page", "Runtime", "Log"):
            dt.call(f"{domain}.enable")
        if bench_only:
            bench(dt, base, out, site)
            return

        # A fresh profile: the first start. The battle opens directly for the aim-and-fire check.
        started = time.time()
        dt.call("Page.navigate", url=base + "?scene=battle")
        dt.wait_for("typeof Module !== 'undefined' && (Module.brickspellFrames || 0) > 0", 30, "the first frame")
        first_frame = time.time() - started
        dt.wait_for("Module.brickspellFrames > 30", 15, "thirty frames")
        shot = dt.screenshot(os.path.join(out, "browser-battle.png"))
        colours = png_colours(shot)
        assert len(colours) > 40, f"the screenshot looks blank ({len(colours)} colours)"

        # The tutorial's first prompt: Escape (the back key) is its OK. Then a drag on the
        # field aims, and the release fires balls.
        dt.wait_for("Module.brickspellInspect('print GameHelper.PlayGame') === 'GameHelper.PlayGame = true'", 20,
                    "the aiming phase")
        for kind in ("rawKeyDown", "keyUp"):
            dt.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape", windowsVirtualKeyCode=27)
        time.sleep(0.3)
        x, y = WIDTH * 0.5, HEIGHT * 0.55
        dt.mouse("mouseMoved", x, y, 0)
        dt.mouse("mousePressed", x, y, 1)
        for step in range(1, 11):
            dt.mouse("mouseMoved", x - 8 * step, y - 12 * step, 1)
            time.sleep(0.03)
        dt.screenshot(os.path.join(out, "browser-aim.png"))
        dt.mouse("mouseReleased", x - 80, y - 120, 0)
        dt.wait_for("Module.brickspellInspect('print count Ball') !== 'count Ball = 0'", 10,
                    "balls in flight after the release")
        dt.screenshot(os.path.join(out, "browser-volley.png"))

        # The next turn, by touch: the tutorial's second prompt asks for the explosive spell
        # (a tap on its button), then a drag aims and lifting the finger fires.
        dt.wait_for("Module.brickspellInspect('print count Ball') === 'count Ball = 0' && "
                    "Module.brickspellInspect('print GameHelper.PlayGame') === 'GameHelper.PlayGame = true'", 60,
                    "the next aiming phase")
        time.sleep(0.5)
        bx, by = design_to_page(dt.evaluate("Module.brickspellInspect('print SpellButton_2.position')"))
        dt.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": bx, "y": by}])
        time.sleep(0.05)
        dt.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.3)
        dt.screenshot(os.path.join(out, "browser-spell.png"))
        dt.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        for step in range(1, 11):
            dt.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": x + 8 * step, "y": y - 12 * step}])
            time.sleep(0.03)
        dt.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        dt.wait_for("Module.brickspellInspect('print count Ball') !== 'count Ball = 0'", 10,
                    "balls in flight after the touch is lifted")

        # Something saved before a reload is there after it.
        marker = f"browser-{int(time.time())}"
        assert dt.evaluate(f"Module.brickspellInspect('store set BrowserTestMarker text {marker}')") == ""
        written = dt.evaluate("performance.now()")
        dt.wait_for(f"(Module.brickspellSavedAt || 0) > {written}", 10, "the save to the browser's database")
        dt.evaluate("window.brickspellBeforeReload = true")
        dt.call("Page.reload")
        dt.wait_for("!window.brickspellBeforeReload && typeof Module !== 'undefined' && (Module.brickspellFrames || 0) > 0",
                    30, "the first frame after the reload")
        kept = dt.evaluate("Module.brickspellInspect('print store BrowserTestMarker')")
        assert kept == f'store BrowserTestMarker = text "{marker}"', f"the saved value did not survive the reload: {kept!r}"
        dt.wait_for("Module.brickspellFrames > 30", 15, "thirty frames after the reload")
        dt.screenshot(os.path.join(out, "browser-reloaded.png"))

        # Sharp on a high-density screen: the canvas keeps a pixel per device pixel.
        dt.call("Emulation.setDeviceMetricsOverride", width=WIDTH // 2, height=HEIGHT // 2, deviceScaleFactor=2,
                mobile=False)
        dt.wait_for("Module.canvas.width === 2 * Module.canvas.clientWidth && Module.canvas.clientWidth === "
                    f"{WIDTH // 2}", 10, "a canvas of device pixels on a screen of density 2")

        # The installed app (app_checks.py): its folder, installable, offline, updated.
        app_checks.check_site_folder(site)
        app_checks.check_installable(dt, base)
        app_checks.check_offline(dt, marker)
        app_checks.check_update(dt, out)

        errors = console_errors(dt.events)
        assert not errors, "console errors:\n" + "\n".join(errors)
        in_page = dt.evaluate("Module.brickspellFirstFrameMs") or 0
        phone_checks(base, out)
        print(f"browser test: passed (first frame {in_page / 1000:.2f} s after navigation, {first_frame:.2f} s seen by the test; {len(colours)} colours)")
    finally:
        browser.terminate()
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            browser.kill()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
