# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

"""Every include of the program's code against the arrows of docs/architecture.md, as the
CMakeLists.txt files draw them: a room (the library built from one folder) may include its own
headers, those of the rooms it links, and those of the rooms these link publicly, as CMake would
let it see them. The top folder is on every include path and a header-only piece links nothing,
so the build alone lets a wrong include through; this names its file and line.

    python3 includes.py <rooms file> <top folder>

The rooms file, written by tests/repo/CMakeLists.txt, has a line per room: its target, its
folder, the libraries it links and the libraries it links publicly (";" between them).
"""

import os
import re
import sys

from repofiles import repository_files

# Folders whose code is not the program's: they may include any room, and no room includes them.
NOT_THE_PROGRAM = ("tests/", "bench/", "fuzz/", "tools/")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
UI_HEADER = re.compile(r"<header>([^<]+)</header>")


def load_rooms(path):
    """{target: (folder, linked, linked publicly)}."""
    rooms = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            target, folder, linked, public = line.rstrip("\n").split("\t")
            # A private link of a static library appears in its interface as $<LINK_ONLY:x>.
            rooms[target] = (folder.rstrip("/") + "/",
                             {t for t in linked.split(";") if t},
                             {t for t in public.split(";") if t and not t.startswith("$<")})
    return rooms


def visible(rooms, target, seen=None):
    """The room and every room it links publicly, all the way down."""
    seen = set() if seen is None else seen
    if target in rooms and target not in seen:
        seen.add(target)
        for below in rooms[target][2]:
            visible(rooms, below, seen)
    return seen


def room_of(rooms, path):
    """The target whose folder holds the file, the deepest one; None outside every room."""
    holding = [t for t, (folder, _, _) in rooms.items() if path.startswith(folder)]
    return max(holding, key=lambda t: len(rooms[t][0]), default=None)


def includes_of(top, path):
    """(line number, text as written, angle brackets) of each include of the file."""
    with open(os.path.join(top, path), encoding="utf-8", errors="replace") as lines:
        for number, line in enumerate(lines, 1):
            if path.endswith(".ui"):
                for header in UI_HEADER.findall(line):
                    yield number, header.strip(), False
            else:
                match = INCLUDE.match(line)
                if match:
                    yield number, match.group(2).strip(), match.group(1) == "<"


def resolve(top, path, written, angle, known):
    """The repository file an include reaches, as the compiler finds it: a quoted name beside the
    including file first, then from the top folder; None for a system or generated header."""
    tries = [] if angle else [os.path.join(os.path.dirname(path), written)]
    tries.append(written)
    for candidate in tries:
        normal = os.path.normpath(candidate).replace(os.sep, "/")
        if normal in known:
            return normal
    return None


def main():
    rooms_file, top = sys.argv[1:3]
    rooms = load_rooms(rooms_file)
    names = {t: rooms[t][0].rstrip("/") for t in rooms}
    files = repository_files(top, (".cpp", ".h", ".ui"))
    known = set(files)
    faults = []
    checked = 0
    for path in files:
        if path.startswith(NOT_THE_PROGRAM):
            continue
        room = room_of(rooms, path)
        if room is None:
            faults.append(f"{path}: no room builds this folder; add it to a library's folder, or "
                          f"its library to tests/repo/CMakeLists.txt")
            continue
        checked += 1
        allowed = {room}
        for linked in rooms[room][1]:
            allowed |= visible(rooms, linked)
        for number, written, angle in includes_of(top, path):
            reached = resolve(top, path, written, angle, known)
            if reached is None:
                continue
            other = room_of(rooms, reached)
            if other in allowed:
                continue
            where = names[other] if other else os.path.dirname(reached)
            may = ", ".join(sorted(names[t] for t in allowed))
            shown = f"<{written}>" if angle else f"\"{written}\""
            faults.append(f"{path}:{number}: includes {shown}, but {names[room]} may not "
                          f"use {where}; it may use {may}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"includes: {len(faults)} wrong; the arrows are the links in each folder's "
              f"CMakeLists.txt (docs/architecture.md)")
        return 1
    print(f"includes: {checked} files of {len(rooms)} rooms include only what they link")
    return 0


if __name__ == "__main__":
    sys.exit(main())
