#!/usr/bin/env python3
"""Puts the web build together as the site a host serves, in one folder of its own.

    web_site.py BUILD_DIR PICTURES_DIR SITE_DIR [--label TEXT]

BUILD_DIR holds emscripten's brickspell.{html,js,wasm,data}; PICTURES_DIR the icons and the
loading logo the game drew (scripts/web.sh). SITE_DIR is emptied and gets exactly the files
a host must serve: the page (with the loader written into it), the game's code and data,
the manifest, the service worker and the pictures. The build's id is a hash of everything in
it (and of --label, which only the update test uses), and names the worker's cache."""
import argparse
import hashlib
import json
import os
import shutil
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WEB = os.path.join(ROOT, "web")
GAME_FILES = ("brickspell.js", "brickspell.wasm", "brickspell.data")
PICTURES = ("icon-192.png", "icon-512.png", "icon-maskable-512.png", "logo.png")
LOADER_TAG = '<script src="loader.js"></script>'


def loading_texts():
    """Each language's loading line and download failure, from the game's own tables."""
    texts = {}
    lang = os.path.join(ROOT, "data", "lang")
    for code in sorted(os.listdir(lang)):
        folder = os.path.join(lang, code)
        if not os.path.isdir(folder):
            continue
        table = {}
        for name in sorted(os.listdir(folder)):
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    table.update(json.load(f))
        if "Boot.Loading" in table:
            texts[code] = {"loading": table["Boot.Loading"], "failed": table.get("Boot.LoadFailed", "")}
    return texts


def script_json(value):
    """JSON that cannot end the script element it is written into."""
    return json.dumps(value, ensure_ascii=False, sort_keys=True).replace("</", "<\\/")


def build(build_dir, pictures_dir, site, label=""):
    with open(os.path.join(build_dir, "brickspell.html"), encoding="utf-8") as f:
        page = f.read()
    if page.count(LOADER_TAG) != 1:
        raise SystemExit(f"web site: the page must hold {LOADER_TAG} once")
    with open(os.path.join(WEB, "loader.js"), encoding="utf-8") as f:
        loader = f.read()
    with open(os.path.join(WEB, "sw.js"), encoding="utf-8") as f:
        worker = f.read()

    files = {}  # name -> bytes, the page and the worker last
    for name in GAME_FILES:
        with open(os.path.join(build_dir, name), "rb") as f:
            files[name] = f.read()
    for name in PICTURES:
        with open(os.path.join(pictures_dir, name), "rb") as f:
            files[name] = f.read()
    with open(os.path.join(WEB, "manifest.webmanifest"), "rb") as f:
        files["manifest.webmanifest"] = f.read()

    identity = hashlib.sha256()
    for part in [label.encode(), page.encode(), loader.encode(), worker.encode()] + \
            [name.encode() + b"\0" + files[name] for name in sorted(files)]:
        identity.update(hashlib.sha256(part).digest())
    build_id = identity.hexdigest()[:16]

    info = {"build": build_id, "sizes": {name: len(files[name]) for name in GAME_FILES}, "texts": loading_texts()}
    inline = f"<script>\nvar BRICKSPELL_SITE = {script_json(info)};\n{loader}</script>"
    files["brickspell.html"] = page.replace(LOADER_TAG, inline).encode("utf-8")
    digests = {name: hashlib.sha256(body).hexdigest() for name, body in sorted(files.items())}
    files["sw.js"] = (f"const BUILD = {script_json({'cache': 'brickspell-' + build_id, 'files': digests})};\n"
                      + worker).encode("utf-8")

    # A fresh folder, written beside the old one and swapped in, so that a server never
    # serves a half-written site.
    site = os.path.abspath(site)
    fresh = site + ".new"
    shutil.rmtree(fresh, ignore_errors=True)
    os.makedirs(fresh)
    for name, body in files.items():
        with open(os.path.join(fresh, name), "wb") as f:
            f.write(body)
    old = site + ".old"
    shutil.rmtree(old, ignore_errors=True)
    if os.path.exists(site):
        os.rename(site, old)
    os.rename(fresh, site)
    shutil.rmtree(old, ignore_errors=True)
    return build_id


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("pictures_dir")
    parser.add_argument("site_dir")
    parser.add_argument("--label", default="")
    a = parser.parse_args()
    build_id = build(a.build_dir, a.pictures_dir, a.site_dir, a.label)
    total = sum(os.path.getsize(os.path.join(a.site_dir, n)) for n in os.listdir(a.site_dir))
    print(f"web site: {a.site_dir}: {len(os.listdir(a.site_dir))} files, {total / 1e6:.2f} MB, build {build_id}")


if __name__ == "__main__":
    sys.exit(main())
