#!/usr/bin/env python3
"""The web build in headless Chromium, driven over the DevTools protocol.

    python3 tests/web/browser_test.py BUILD_WEB_DIR [--bench [--plain]]

Serves BUILD_WEB_DIR/site on localhost, opens the game, and checks: the first frame comes, the
console stays free of errors, a screenshot shows the game, a drag on the field aims and the
release fires balls, a value saved before a reload is still there after it, and the site as an
installed app (app_checks.py: installable, offline, updated). Screenshots are kept in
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
    args = [find_chromium(), "--headless", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic", "--mute-audio",
            "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required",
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
