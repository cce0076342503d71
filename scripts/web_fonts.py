#!/usr/bin/env python3
"""Cuts the game's fonts down to the letters it can show, for the web build's download.

    web_fonts.py OUT_DIR ROOT FONT...

Keeps every character of the texts in ROOT/data/lang (every language), of the string
literals in ROOT/src, printable ASCII (numbers, typed promo codes) and the basic Cyrillic
alphabet (a player may type it), and writes each FONT under its own name into OUT_DIR.
Hinting and every table the game's renderer does not read are left out."""
import json
import os
import re
import sys

from fontTools import subset


def texts_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from texts_of(v)
    elif isinstance(value, list):
        for v in value:
            yield from texts_of(v)


def characters(root):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update(chr(c) for c in range(0x410, 0x450))
    chars.update("Ёё№«»—–…×•·°")
    for base, _, files in os.walk(os.path.join(root, "data", "lang")):
        for name in files:
            if name.endswith(".json"):
                with open(os.path.join(base, name), encoding="utf-8") as f:
                    for text in texts_of(json.load(f)):
                        chars.update(text)
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for base, _, files in os.walk(os.path.join(root, "src")):
        for name in files:
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(base, name), encoding="utf-8") as f:
                    for m in literal.finditer(f.read()):
                        chars.update(c for c in m.group(1) if ord(c) >= 0x80)
    return "".join(sorted(c for c in chars if c.isprintable() or c == " "))


def main():
    out, root, fonts = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(out, exist_ok=True)
    text = characters(root)
    options = subset.Options()
    options.hinting = False
    options.desubroutinize = True
    options.layout_features = ["kern"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # its names, copyright and licence stay
    options.notdef_outline = True
    for font_path in fonts:
        font = subset.load_font(font_path, options)
        sub = subset.Subsetter(options)
        sub.populate(text=text)
        sub.subset(font)
        target = os.path.join(out, os.path.basename(font_path))
        subset.save_font(font, target, options)
        print(f"web fonts: {os.path.basename(font_path)} {os.path.getsize(font_path)} -> "
              f"{os.path.getsize(target)} bytes, {len(text)} characters")


if __name__ == "__main__":
    main()
