#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT
"""font_coverage.py --top REPO --font FILE.otf [--build DIR]: no text the program can show in
the browser lacks a glyph in the page's font. Reads the texts its own way, not as
packaging/web/subset_font.py does: the string and character literals of the program's C++
(comments left out, escapes decoded), every string of its forms, the values CMake configured
into it, the Qt messages packaging/web/qt-texts.txt names, read from qtbase_ja.qm through its
hash table, and printable ASCII. Prints each missing character with a place that shows it;
exits 1 if there is one. Needs Debian's python3-fonttools, hence /usr/bin/python3."""
import argparse
import os
import re
import struct
import subprocess
import sys
import unicodedata
import xml.etree.ElementTree as ET
from pathlib import Path

# Debian's fontTools is Debian's Python's: a python3 found first elsewhere on the path (pyenv, a
# virtual environment) hands over to it.
try:
    import fontTools  # noqa: F401
except ImportError:
    if sys.executable != "/usr/bin/python3" and os.access("/usr/bin/python3", os.X_OK):
        os.execv("/usr/bin/python3", ["/usr/bin/python3", os.path.abspath(__file__)] + sys.argv[1:])
    sys.exit("font_coverage.py: needs Debian's python3-fonttools")

QM = "/usr/share/qt6/translations/qtbase_ja.qm"


def tracked(top):
    try:
        out = subprocess.run(["git", "-C", str(top), "ls-files", "-z", "--cached", "--others",
                              "--exclude-standard"], capture_output=True, check=True).stdout
        return [f for f in out.decode().split("\0") if f and (top / f).is_file()]
    except (OSError, subprocess.CalledProcessError):
        return [p.relative_to(top).as_posix() for p in top.rglob("*")
                if p.is_file() and not p.relative_to(top).parts[0].startswith(("build", "."))]


def is_program(path):
    first = path.split("/")[0]
    return first not in {"tests", "bench", "fuzz", "tools", "docs", "packaging", "scripts",
                         "cmake", "LICENSES"} and "/" in path


# ---- C++ literals -----------------------------------------------------------------------------

SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v",
                  "\\": "\\", "'": "'", '"': '"', "?": "?"}


def decode_escapes(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        e = body[i + 1]
        if e in SIMPLE_ESCAPES:
            out.append(SIMPLE_ESCAPES[e])
            i += 2
        elif e in "uU":
            n = 4 if e == "u" else 8
            out.append(chr(int(body[i + 2:i + 2 + n], 16)))
            i += 2 + n
        elif e == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            value = int(m.group(0), 16)
            # A \x escape in a narrow string is one byte of UTF-8, not a character.
            out.append(chr(value) if value < 0x80 else "")
            i += 2 + len(m.group(0))
        else:
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            value = int(m.group(0), 8)
            out.append(chr(value) if value < 0x80 else "")
            i += 1 + len(m.group(0))
    return "".join(out)


LITERAL = re.compile(
    r'//[^\n]*|/\*.*?\*/'                                   # comments
    r'|(?:u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\((?P<raw>.*?)\)(?P=delim)"'  # raw strings
    r'|(?:u8|u|U|L)?"(?P<str>(?:[^"\\\n]|\\.)*)"'           # strings
    r"|(?:u8|u|U|L)?'(?P<chr>(?:[^'\\\n]|\\.)+)'",          # characters
    re.S)


def cpp_texts(text):
    """Each literal of a C++ file with its line."""
    for m in LITERAL.finditer(text):
        line = text.count("\n", 0, m.start()) + 1
        if m.group("raw") is not None:
            yield line, m.group("raw")
        elif m.group("str") is not None:
            yield line, decode_escapes(m.group("str"))
        elif m.group("chr") is not None:
            yield line, decode_escapes(m.group("chr"))


def ui_texts(path):
    for element in ET.parse(path).iter("string"):
        if element.text:
            yield element.text


# ---- Qt's catalogue, through its hash table ---------------------------------------------------

def qm_by_hash(path):
    data = Path(path).read_bytes()
    sections, pos = {}, 16
    while pos < len(data):
        tag, length = data[pos], struct.unpack(">I", data[pos + 1:pos + 5])[0]
        sections[tag] = data[pos + 5:pos + 5 + length]
        pos += 5 + length
    hashes, messages = sections[0x42], sections[0x69]
    seen, out = set(), []
    for i in range(0, len(hashes), 8):
        offset = struct.unpack(">I", hashes[i + 4:i + 8])[0]
        if offset in seen:
            continue
        seen.add(offset)
        record, p = {"tr": []}, offset
        while messages[p] != 1:
            tag = messages[p]
            if tag == 5:
                p += 1
                continue
            length = struct.unpack(">I", messages[p + 1:p + 5])[0]
            body = b"" if length == 0xFFFFFFFF else messages[p + 5:p + 5 + length]
            if tag == 3:
                record["tr"].append(body.decode("utf-16-be"))
            elif tag in (6, 7, 8):
                record[tag] = body.decode("utf-8")
            p += 5 + len(body)
        out.append((record.get(7, ""), record.get(6, ""), record["tr"]))
    return out


def qt_texts(qm, selection):
    catalogue = qm_by_hash(qm)
    for number, line in enumerate(Path(selection).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        where = f"{selection}:{number}"
        if line.startswith('"'):
            yield where, line.strip('"')
            continue
        context, _, source = line.partition("\t")
        chosen = [m for m in catalogue if m[0] == context and (not source or m[1] == source)]
        if not chosen:
            yield where, None
        for _, text, translations in chosen:
            for t in [text] + translations:
                yield f"{where} ({context} \"{text}\")", t


def shown(c):
    return unicodedata.category(c) not in ("Cc", "Cf", "Zl", "Zp", "Cs")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--top", required=True)
    ap.add_argument("--font", required=True)
    ap.add_argument("--build")
    ap.add_argument("--qm", default=QM)
    args = ap.parse_args()
    top = Path(args.top).resolve()
    from fontTools.ttLib import TTFont
    cmap = TTFont(args.font).getBestCmap()

    needed = {}  # character -> the first place that shows it

    def need(where, text):
        for c in text:
            if shown(c):
                needed.setdefault(c, where)

    problems = 0
    for f in sorted(tracked(top)):
        if not is_program(f):
            continue
        if f.endswith((".cpp", ".h")):
            for line, text in cpp_texts((top / f).read_text(encoding="utf-8")):
                need(f"{f}:{line}", text)
        elif f.endswith(".ui"):
            for text in ui_texts(top / f):
                need(f, text)
    if args.build:
        for line in (Path(args.build) / "CMakeCache.txt").read_text(encoding="utf-8").splitlines():
            if line.startswith("FUDENA_") and "=" in line:
                need(f"{args.build}/CMakeCache.txt ({line.split(':')[0]})", line.split("=", 1)[1])
    for where, text in qt_texts(args.qm, top / "packaging/web/qt-texts.txt"):
        if text is None:
            print(f"  {where}: no such message in {args.qm}")
            problems += 1
        else:
            need(where, text)
    need("printable ASCII", "".join(chr(c) for c in range(0x20, 0x7F)))

    missing = sorted(c for c in needed if ord(c) not in cmap)
    for c in missing:
        print(f"  U+{ord(c):04X} {c} ({unicodedata.name(c, '?')}): shown by {needed[c]}")
    problems += len(missing)
    if problems:
        print(f"font_coverage: FAILED: {len(missing)} of {len(needed)} characters have no glyph "
              f"in {args.font}")
        return 1
    print(f"font_coverage: each of the {len(needed)} characters the program can show has a glyph "
          f"in {args.font} ({len(cmap)} in all)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
