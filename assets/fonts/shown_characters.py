#!/usr/bin/env python3
"""Writes every character the game can show, the set the fonts are cut to.

    shown_characters.py [--common] OUTPUT SOURCE_ROOT

The set is the union of
- every character of the layouts, language packs, configuration and product
  files (assets/ini, assets/lang, assets/splash);
- every character inside a string literal of the game's and the gift
  server's C++ sources (dialog texts, mode titles, notation, server answers);
- the notation's numerals, moves and piece names;
- printable ASCII and Latin-1, general and CJK punctuation, full-width forms;
- with --common, the 3,755 common characters of GB2312 level 1, for texts
  the game does not ship (server messages, gift texts, player input).

The output is UTF-8 text, the characters in code point order.
"""

import pathlib
import sys

SHIPPED_TEXT_FOLDERS = ("assets/ini", "assets/lang", "assets/splash")
SOURCE_FOLDERS = ("src", "tools/giftserver")
SOURCE_SUFFIXES = {".cpp", ".h", ".inc"}

NOTATION = (
    "一二三四五六七八九" "１２３４５６７８９" "进退平前中后"
    "帥帅將将仕士相象傌馬马俥車车炮砲兵卒" "红黑紅")


def code_range(first, last):
    return "".join(chr(c) for c in range(first, last + 1))


FIXED = (
    code_range(0x20, 0x7E)  # ASCII
    + code_range(0xA0, 0xFF)  # Latin-1: ¥ £ · ×
    + code_range(0x2010, 0x2027)  # dashes, quotes, ellipsis
    + code_range(0x2030, 0x203B) + "€"
    + code_range(0x3000, 0x301F)  # CJK punctuation and brackets
    + code_range(0xFF01, 0xFF5E)  # full-width forms
    + code_range(0xFFE0, 0xFFE6))


def gb2312_level1():
    """Rows 16 to 55 of GB2312: its 3,755 most common characters."""
    chars = []
    for row in range(16, 56):
        for cell in range(1, 95):
            try:
                chars.append(bytes([0xA0 + row, 0xA0 + cell]).decode("gb2312"))
            except UnicodeDecodeError:
                pass  # row 55 ends early
    return "".join(chars)


def string_literals(code):
    """The contents of the string and character literals of C++ `code`,
    skipping comments. Raw strings are rare here and read as plain ones."""
    out = []
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if code.startswith("//", i):
            i = code.find("\n", i)
            i = n if i < 0 else i
        elif code.startswith("/*", i):
            i = code.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c in "\"'":
            i += 1
            while i < n and code[i] != c and code[i] != "\n":
                if code[i] == "\\":
                    i += 1
                else:
                    out.append(code[i])
                i += 1
            i += 1
        else:
            i += 1
    return "".join(out)


def shown_characters(root, common):
    chars = set(FIXED + NOTATION + (gb2312_level1() if common else ""))
    for folder in SHIPPED_TEXT_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.is_file():
                chars.update(path.read_text(encoding="utf-8"))
    for folder in SOURCE_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.is_file() and path.suffix in SOURCE_SUFFIXES:
                chars.update(string_literals(path.read_text(encoding="utf-8")))
    return sorted(c for c in chars if c.isprintable() or c == " ")


def main():
    args = sys.argv[1:]
    common = "--common" in args
    output, root = (pathlib.Path(a) for a in args if a != "--common")
    text = "".join(shown_characters(root, common))
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(text + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
