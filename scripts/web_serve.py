#!/usr/bin/env python3
"""Serves the web site (build/web/site) on localhost only: python3 scripts/web_serve.py DIR [PORT] [-q].

Only the files inside DIR, never a listing; text, code and data compressed (brotli where the
client takes it and the module is there, else gzip); the page and the service worker are
never kept in a cache, everything else is checked again on every use (the service worker
holds the game for offline play). Compressing the wasm at brotli's strongest setting takes
some seconds, once, before the server answers."""
import gzip
import hashlib
import http.server
import io
import os
import sys
import threading

try:
    import brotli
except ImportError:  # gzip serves as well, a little larger
    brotli = None

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
         ".json": "application/json", ".png": "image/png"}
COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json"}
NEVER_CACHED = {".html"}
NEVER_CACHED_NAMES = {"sw.js"}


class Compressor:
    """Compressed bodies by content, made once (a rebuilt site with an unchanged file costs
    nothing), at the strongest setting: a host serves the same files to every visitor."""

    def __init__(self):
        self.lock = threading.Lock()
        self.done = {}

    def get(self, encoding, raw):
        key = (hashlib.sha256(raw).digest(), encoding)
        with self.lock:
            hit = self.done.get(key)
        if hit is not None:
            return hit
        if encoding == "br":
            body = brotli.compress(raw, quality=11)
        else:
            out = io.BytesIO()
            with gzip.GzipFile(fileobj=out, mode="wb", compresslevel=9, mtime=0) as f:
                f.write(raw)
            body = out.getvalue()
        with self.lock:
            self.done[key] = body
        return body

    def warm(self, directory):
        """Compresses every file that will be asked for, before the first visitor waits."""
        for name in sorted(os.listdir(directory)):
            full = os.path.join(directory, name)
            if os.path.isfile(full) and os.path.splitext(name)[1].lower() in COMPRESSED:
                with open(full, "rb") as f:
                    raw = f.read()
                for encoding in (["br"] if brotli else []) + ["gzip"]:
                    self.get(encoding, raw)


class Handler(http.server.BaseHTTPRequestHandler):
    directory = "."
    quiet = False
    compress = True
    compressor = Compressor()
    protocol_version = "HTTP/1.1"

    def _file(self):
        """The requested file inside the site folder, or None."""
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path == "/":
            return "redirect"
        parts = [p for p in path.split("/") if p]
        if not parts or any(p in (".", "..") or p.startswith(".") or "\\" in p for p in parts):
            return None
        root = os.path.realpath(self.directory)
        full = os.path.realpath(os.path.join(root, *parts))
        if not full.startswith(root + os.sep) or not os.path.isfile(full):
            return None
        return full

    def _answer(self, head_only):
        full = self._file()
        if full == "redirect":
            self.send_response(302)
            self.send_header("Location", "/brickspell.html")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if full is None:
            body = b"not found\n"
            self.send_response(404)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if not head_only:
                self.wfile.write(body)
            return
        ext = os.path.splitext(full)[1].lower()
        st = os.stat(full)
        etag = f'"{st.st_mtime_ns:x}-{st.st_size:x}"'
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        encoding = None
        if ext in COMPRESSED and self.compress:
            encoding = "br" if brotli and "br" in accepted else "gzip" if "gzip" in accepted else None
        tag = etag if encoding is None else etag[:-1] + "-" + encoding + '"'
        never = ext in NEVER_CACHED or os.path.basename(full) in NEVER_CACHED_NAMES
        if not never and self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return
        with open(full, "rb") as f:
            raw = f.read()
        body = raw if encoding is None else self.compressor.get(encoding, raw)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if ext in COMPRESSED:
            self.send_header("Vary", "Accept-Encoding")
        if never:
            self.send_header("Cache-Control", "no-store")
        else:
            self.send_header("Cache-Control", "no-cache")
            self.send_header("ETag", tag)
        self.end_headers()
        if not head_only:
            self.wfile.write(body)

    def do_GET(self):
        self._answer(False)

    def do_HEAD(self):
        self._answer(True)

    def log_message(self, fmt, *args):
        if not self.quiet:
            super().log_message(fmt, *args)


def serve(directory, port, ready=None, quiet=False, compress=True):
    compressor = Compressor()
    if compress:
        compressor.warm(directory)
    handler = type("SiteHandler", (Handler,), {"directory": os.path.abspath(directory), "quiet": quiet,
                                              "compressor": compressor, "compress": compress})
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as httpd:
        httpd.daemon_threads = True
        if ready:
            ready(httpd)
        httpd.serve_forever()


if __name__ == "__main__":
    args = [a for a in sys.argv[1:] if a != "-q"]
    serve(args[0], int(args[1]) if len(args) > 1 else 8765, quiet="-q" in sys.argv)
