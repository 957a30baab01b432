#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT
"""The Japanese font of the browser build: Noto Sans CJK JP from Debian's fonts-noto-cjk, cut
down to the characters Fudena can show.

  /usr/bin/python3 packaging/web/subset_font.py --top REPO --out FILE.otf
      [--build DIR] [--font FILE.ttc] [--qm FILE.qm] [--chars OUT.txt]

Qt for WebAssembly brings no Japanese font of its own, so the page ships this one. It holds a
glyph for every character of:
  - the program's own texts: every non-ASCII character of its C++ sources and forms (comments
    too: a glyph too many costs a few hundred bytes, one too few shows a box), with the
    \\u escapes decoded, and of the values CMake configures into it (--build);
  - the texts of Qt's Japanese catalogue that packaging/web/qt-texts.txt names;
  - printable ASCII.
The guide is not among them: the browser shows it with its own fonts.

The font is under the SIL Open Font License 1.1, which lets a subset keep the name (Noto Sans
CJK JP reserves none); the notices carry the licence. The output depends on its inputs alone:
the font's own dates are kept, nothing of the machine goes in, so every run gives the same
bytes. It needs Debian's python3-fonttools, hence /usr/bin/python3.
"""
import argparse
import os
import re
import struct
import subprocess
import sys
import unicodedata
from pathlib import Path

# Debian's fontTools is Debian's Python's: a python3 found first elsewhere on the path (pyenv, a
# virtual environment) hands over to it.
try:
    import fontTools  # noqa: F401
except ImportError:
    if sys.executable != "/usr/bin/python3" and os.access("/usr/bin/python3", os.X_OK):
        os.execv("/usr/bin/python3", ["/usr/bin/python3", os.path.abspath(__file__)] + sys.argv[1:])
    sys.exit("subset_font.py: needs Debian's python3-fonttools")

NOTO = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FAMILY = "Noto Sans CJK JP"
QM = "/usr/share/qt6/translations/qtbase_ja.qm"
HERE = Path(__file__).resolve().parent

# Folders whose code is not the program's: its tests, benchmarks, fuzzers and tools.
NOT_PROGRAM = ("tests", "bench", "fuzz", "tools", "docs", "packaging", "scripts", "cmake",
               "LICENSES")
PROGRAM_SUFFIXES = (".cpp", ".h", ".ui")


def fail(message):
    sys.exit(f"subset_font.py: {message}")


# ---- the program's own texts ------------------------------------------------------------------

def repository_files(top):
    """What git tracks or would track (new files too, ignored ones not); in a copy without git
    (the corresponding-source archive), every file outside the build folders."""
    if (top / ".git").exists():
        listed = subprocess.run(
            ["git", "-C", str(top), "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            check=True, capture_output=True).stdout.decode("utf-8").split("\0")
        return sorted(f for f in listed if f and (top / f).is_file())
    files = []
    for folder, subfolders, names in os.walk(top):
        if Path(folder) == top:
            subfolders[:] = [s for s in subfolders if not s.startswith(("build", "."))]
        subfolders[:] = [s for s in subfolders if s != "node_modules"]
        files += [Path(folder, n).relative_to(top).as_posix() for n in names]
    return sorted(files)


def program_files(top):
    out = []
    for f in repository_files(top):
        if f.split("/")[0] in NOT_PROGRAM:
            continue
        if f.endswith(PROGRAM_SUFFIXES) or f.rsplit("/", 1)[-1] == "CMakeLists.txt":
            out.append(f)
    return out


ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def text_characters(text):
    chars = {c for c in text if ord(c) > 0x7E}
    for m in ESCAPE.finditer(text):
        chars.add(chr(int(m.group(1) or m.group(2), 16)))
    return chars


def configured_characters(build):
    """The values CMake configures into the program (the copyright holder, the site...)."""
    cache = Path(build) / "CMakeCache.txt"
    if not cache.is_file():
        fail(f"{cache} does not exist")
    chars = set()
    for line in cache.read_text(encoding="utf-8").splitlines():
        if line.startswith("FUDENA_") and "=" in line:
            chars |= text_characters(line.split("=", 1)[1])
    return chars


# ---- Qt's Japanese catalogue ------------------------------------------------------------------

QM_MAGIC = bytes.fromhex("3CB86418CAEF9C95CD211CBF60A1BDDD")


def qm_messages(path):
    """(context, source text, [translations]) of each message of a .qm file, read in order."""
    data = Path(path).read_bytes()
    if not data.startswith(QM_MAGIC):
        fail(f"{path} is not a Qt translation file")
    pos, messages = len(QM_MAGIC), None
    while pos < len(data):
        tag, length = data[pos], struct.unpack(">I", data[pos + 1:pos + 5])[0]
        if tag == 0x69:
            messages = data[pos + 5:pos + 5 + length]
        pos += 5 + length
    if messages is None:
        fail(f"{path} holds no messages")
    out, current, pos = [], {}, 0
    while pos < len(messages):
        tag = messages[pos]
        pos += 1
        if tag == 1:  # end of a message
            out.append((current.get("context", ""), current.get("source", ""),
                        current.get("translations", [])))
            current = {}
        elif tag == 3:  # a translation, UTF-16, or none
            length = struct.unpack(">I", messages[pos:pos + 4])[0]
            pos += 4
            if length != 0xFFFFFFFF:
                current.setdefault("translations", []).append(
                    messages[pos:pos + length].decode("utf-16-be"))
                pos += length
        elif tag in (6, 7, 8):  # source text, context, comment: UTF-8
            length = struct.unpack(">I", messages[pos:pos + 4])[0]
            pos += 4
            current[{6: "source", 7: "context", 8: "comment"}[tag]] = \
                messages[pos:pos + length].decode("utf-8")
            pos += length
        elif tag == 5:  # an obsolete record with nothing after it
            pass
        else:
            fail(f"{path}: unknown record {tag} at {pos - 1} of its messages")
    return out


def qt_selection(path):
    """The lines of qt-texts.txt: (context, source text or None) and literal texts."""
    messages, literals = [], []
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith('"'):
            if not line.endswith('"') or len(line) < 3:
                fail(f"{path}:{number}: a text in quotes is not closed")
            literals.append(line[1:-1])
        else:
            context, _, source = line.partition("\t")
            messages.append((context.strip(), source if source else None, number))
    return messages, literals


def qt_characters(qm, selection):
    entries, literals = qt_selection(selection)
    catalogue = qm_messages(qm)
    chars = set()
    for context, source, number in entries:
        found = [m for m in catalogue if m[0] == context and (source is None or m[1] == source)]
        if not found:
            what = context if source is None else f"{context} \"{source}\""
            fail(f"{selection}:{number}: {qm} has no message {what}")
        for _, text, translations in found:
            for t in [text] + translations:
                chars |= set(t)
    for text in literals:
        chars |= set(text)
    return chars


# ---- the subset -------------------------------------------------------------------------------

def shown(c):
    """Whether a character is drawn with a glyph of its own: no controls, no formatting marks."""
    return unicodedata.category(c) not in ("Cc", "Cf", "Zl", "Zp", "Cs")


def face_number(font):
    from fontTools.ttLib import TTCollection
    collection = TTCollection(font, lazy=True)
    for i, face in enumerate(collection.fonts):
        if face["name"].getDebugName(1) == FAMILY:
            return i
    fail(f"{font} holds no face of {FAMILY}")


def subset(font, chars, out):
    from fontTools import subset as fts
    from fontTools.ttLib import TTFont
    number = face_number(font) if font.endswith((".ttc", ".otc")) else 0
    face = TTFont(font, fontNumber=number, lazy=True)
    cmap = face.getBestCmap()
    missing = sorted(c for c in chars if ord(c) not in cmap)
    if missing:
        fail(f"{font} has no glyph for " + ", ".join(f"U+{ord(c):04X} {c}" for c in missing))
    options = fts.Options()
    options.font_number = number
    # Qt lays text out horizontally, in the face's own Japanese forms: no vertical forms or
    # metrics, no other language's forms.
    vertical = {"valt", "vert", "vhal", "vkrn", "vpal", "vrt2"}
    options.layout_features = [f for f in options.layout_features if f not in vertical | {"locl"}]
    options.drop_tables += ["vhea", "vmtx", "VORG"]
    # Every name, the copyright and the licence's among them, as the licence asks.
    options.name_IDs = ["*"]
    options.recalc_timestamp = False
    subsetter = fts.Subsetter(options)
    font_file = fts.load_font(font, options, dontLoadGlyphNames=True)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font_file)
    tmp = Path(str(out) + ".tmp")
    fts.save_font(font_file, str(tmp), options)
    os.replace(tmp, out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--top", required=True, help="the repository")
    ap.add_argument("--out", required=True, help="the font file to write (OpenType)")
    ap.add_argument("--build", help="the build folder, for the texts CMake configures")
    ap.add_argument("--font", default=NOTO)
    ap.add_argument("--qm", default=QM)
    ap.add_argument("--selection", default=str(HERE / "qt-texts.txt"))
    ap.add_argument("--chars", help="also write the characters, one line, to this file")
    args = ap.parse_args()
    top = Path(args.top).resolve()

    own = set()
    for f in program_files(top):
        own |= text_characters((top / f).read_text(encoding="utf-8"))
    if args.build:
        own |= configured_characters(args.build)
    qt = qt_characters(args.qm, args.selection)
    ascii_ = {chr(c) for c in range(0x20, 0x7F)}
    chars = {c for c in own | qt | ascii_ if shown(c)}
    subset(args.font, chars, args.out)
    if args.chars:
        Path(args.chars).write_text("".join(sorted(chars)) + "\n", encoding="utf-8")
    print(f"subset_font: {len(chars)} characters ({len(own - ascii_)} of the program's, "
          f"{len(qt - own - ascii_)} more of Qt's, {len(ascii_)} ASCII), "
          f"{os.path.getsize(args.out)} bytes: {args.out}")


if __name__ == "__main__":
    main()
