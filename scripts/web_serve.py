#!/usr/bin/env python3
"""Serves the web build on localhost only: python3 scripts/web_serve.py DIR [PORT]."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        # A rebuilt game must never meet a stale cached part of the previous one.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    quiet = False

    def log_message(self, fmt, *args):
        if not self.quiet:
            super().log_message(fmt, *args)


def serve(directory, port, ready=None, quiet=False):
    Handler.quiet = quiet
    handler = functools.partial(Handler, directory=directory)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as httpd:
        if ready:
            ready(httpd)
        httpd.serve_forever()


if __name__ == "__main__":
    args = [a for a in sys.argv[1:] if a != "-q"]
    serve(args[0], int(args[1]) if len(args) > 1 else 8765, quiet="-q" in sys.argv)
