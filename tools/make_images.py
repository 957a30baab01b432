#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

"""Draw Fudena's tool bar images and program icon as PNG files, and the menu icons for the
desktop (hicolor PNGs at every installed size and a scalable SVG) from the same design.

Each tool bar image and the program icon also comes as NAME@2x.png, every pixel doubled: Qt
picks it on screens scaled by more than 1 and never has to smooth the small one up.

Usage: make_images.py [--preview DIR]
--preview also writes 8x enlarged copies to DIR, transparency shown as teal.
Needs only Python's standard library.
"""
import math
import os
import struct
import sys
import zlib

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(TOP, "resources", "images")
ICONS = os.path.join(TOP, "packaging", "icons")
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

# The classic 16-colour Windows palette keeps every image in the same style.
COLOURS = {
    ".": (0, 128, 128),  # transparent; teal only shows in previews
    "#": (0, 0, 0),
    "w": (255, 255, 255),
    "g": (192, 192, 192),
    "d": (128, 128, 128),
    "o": (128, 128, 0),
    "y": (255, 255, 0),
    "r": (255, 0, 0),
    "m": (128, 0, 0),
    "b": (0, 0, 255),
    "n": (0, 0, 128),
}
KEYS = list(COLOURS)

TOOLBAR = {
    "new": """
        ................
        ..#########.....
        ..#wwwwwww##....
        ..#wwwwwww#g#...
        ..#wwwwwww#gg#..
        ..#wwwwwww####..
        ..#wwwwwwwwww#..
        ..#wwwwwwwwww#..
        ..#wwwwwwwwww#..
        ..#wwwwwwwwww#..
        ..#wwwwwwwwww#..
        ..#wwwwwwwwww#..
        ..#wwwwwwwwww#..
        ..#wwwwwwwwww#..
        ..############..
        ................""",
    "save": """
        ................
        .##############.
        .#o#wwwwwwww#o#.
        .#o#wwwwwwww#o#.
        .#o#wwwwwwww#o#.
        .#o#wwwwwwww#o#.
        .#o#wwwwwwww#o#.
        .#oo########oo#.
        .#oooooooooooo#.
        .#oooooooooooo#.
        .#oo########oo#.
        .#oo#gg##ggg#o#.
        .#oo#gg##ggg#o#.
        .#oo#gg##ggg#o#.
        .##############.
        ................""",
    "bold": """
        ................
        ................
        ................
        ...########.....
        ....###..###....
        ....###..###....
        ....###..###....
        ....#######.....
        ....###..###....
        ....###..###....
        ....###..###....
        ...########.....
        ................
        ................
        ................
        ................""",
    "settings": """
        ................
        .......####.####
        ######.#ww#.#ww#
        #dggg#.#ww#.#ww#
        #dggg#.#ww#.#ww#
        ######.#rr#.#ww#
        ..#m#..#rr#.#ww#
        ..#m#..#rr#.#bb#
        ..#m#..#rr#.#bb#
        ..#m#..#rr#.#bb#
        ..#m#..#rr#.#bb#
        ..#m#..#rr#.#bb#
        ..#m#..#rr#.#bb#
        ..#m#...##...##.
        ..###...........
        ................""",
}


def grid(art):
    rows = [r.strip() for r in art.strip().splitlines()]
    assert len(rows) == 16 and all(len(r) == 16 for r in rows), rows
    return [[KEYS.index(c) for c in r] for r in rows]


def shape(inside, fill, outline="#"):
    """Filled shape from a predicate on pixel centres, with a one-pixel outline."""
    ins = [[inside(x + 0.5, y + 0.5) for x in range(16)] for y in range(16)]
    px = [[0] * 16 for _ in range(16)]
    for y in range(16):
        for x in range(16):
            if ins[y][x]:
                edge = any(not (0 <= x + dx < 16 and 0 <= y + dy < 16 and ins[y + dy][x + dx])
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                px[y][x] = KEYS.index(outline if edge else fill)
    return px


TOOLBAR["record"] = shape(lambda x, y: (x - 8) ** 2 + (y - 8) ** 2 <= 5 ** 2, "r", "m")
TOOLBAR["play"] = shape(lambda x, y: 5 <= x and abs(y - 7.5) <= 10.5 - x, "#")
TOOLBAR["stop"] = shape(lambda x, y: 3 <= x <= 12 and 3 <= y <= 12, "#")


def brush_point(t):
    """The sweep's centre line on a 32 x 32 page: a cubic Bezier flattening out towards the exit,
    as a brush is pulled away."""
    ps = [(5, 5), (13, 10), (16, 20), (30, 24)]
    while len(ps) > 1:
        ps = [tuple(a + (b - a) * t for a, b in zip(p, q)) for p, q in zip(ps, ps[1:])]
    return ps[0]


def brush_dab(t, peak=0.6, widest=3.8):
    """The brush's round print at t: centre and radius."""
    x, y = brush_point(t)
    if t < peak:
        return x, y, 1.6 + (widest - 1.6) * math.sin(math.pi / 2 * t / peak)
    r = 0.2 + (widest - 0.2) * math.cos(math.pi / 2 * (t - peak) / (1 - peak))
    # The brush lifts off from above, so the lower edge runs on straight to a point.
    return x, y + (widest - r) * 0.8, r


def dry_streak():
    """Points of the dry-brush streak in the tail, where the ink runs out."""
    points = []
    for i in range(200, 280):
        (x0, y0, r), (x1, y1, _) = brush_dab(i / 300), brush_dab((i + 1) / 300)
        nx, ny = y1 - y0, x0 - x1  # normal towards the upper edge
        n = math.hypot(nx, ny)
        points.append((x0 + nx / n * r * 0.3, y0 + ny / n * r * 0.3))
    return points


def brush_icon(size=32):
    """A right-falling calligraphy sweep: a blunt entry top left, swelling, then tapering off."""
    dabs = [brush_dab(i / 300) for i in range(301)]
    black, white = 0, 15
    px = []
    for y in range(size):
        row = []
        for x in range(size):
            hit = any((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r for cx, cy, r in dabs)
            row.append(black if hit else white)
        px.append(row)
    # A dry-brush streak in the tail, where the ink runs out, says "brush" rather than "leaf".
    for x, y in dry_streak():
        px[int(y)][int(x)] = white
    # Standard VGA-style 256-entry palette: 16 Windows colours then a grey ramp.
    win16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
             (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
             (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
    palette = win16 + [(v, v, v) for v in (round(i * 255 / 239) for i in range(240))]
    return px, palette


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def write_png(path, px, palette, transparent=None, scale=1):
    px = [[v for v in row for _ in range(scale)] for row in px for _ in range(scale)]
    h, w = len(px), len(px[0])
    raw = b"".join(b"\0" + bytes(row) for row in px)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0))
    data += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if transparent is not None:
        data += chunk(b"tRNS", bytes([255] * transparent + [0]))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def menu_icon(size):
    """The window icon's sweep on a sheet of paper with a grey edge, smoothed for the desktop's
    menus: RGBA rows, each pixel averaged over a grid of samples."""
    ss = max(1, min(8, 1024 // size))  # samples per pixel along each axis
    n = size * ss
    unit = 32 / n  # design units per sample
    edge = max(1, size / 64) * 32 / size  # the sheet's edge: at least a pixel wide
    corner = 3.0

    def spans(y, shapes):
        """Covered sample columns on sample row y, for (cx, cy, r) discs."""
        row = bytearray(n)
        for cx, cy, r in shapes:
            dy = y - cy
            if abs(dy) < r:
                half = math.sqrt(r * r - dy * dy)
                a, b = max(0, math.ceil((cx - half) / unit - 0.5)), min(n, math.floor((cx + half) / unit - 0.5) + 1)
                if a < b:
                    row[a:b] = b"\1" * (b - a)
        return row

    def in_sheet(x, y, inset):
        lo, hi = 0.5 + inset, 31.5 - inset
        qx, qy = min(max(x, lo + corner), hi - corner), min(max(y, lo + corner), hi - corner)
        return lo <= x <= hi and lo <= y <= hi and (x - qx) ** 2 + (y - qy) ** 2 <= corner ** 2

    dabs = [brush_dab(i / 1200) for i in range(1201)]
    streak = [(x, y, 0.35) for x, y in dry_streak()]
    ink = [[0] * size for _ in range(size)]
    sheet = [[0] * size for _ in range(size)]
    paper = [[0] * size for _ in range(size)]
    for sy in range(n):
        y = (sy + 0.5) * unit
        covered, dry = spans(y, dabs), spans(y, streak)
        py = sy // ss
        for sx in range(n):
            x = (sx + 0.5) * unit
            if not in_sheet(x, y, 0):
                continue
            px = sx // ss
            sheet[py][px] += 1
            if covered[sx] and not dry[sx]:
                ink[py][px] += 1
            elif in_sheet(x, y, edge):
                paper[py][px] += 1
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            total = sheet[y][x]
            if total == 0:
                row.append((0, 0, 0, 0))
                continue
            edge_part = total - ink[y][x] - paper[y][x]
            v = round((255 * paper[y][x] + 128 * edge_part) / total)
            row.append((v, v, v, round(255 * total / (ss * ss))))
        rows.append(row)
    return rows


def write_rgba_png(path, rows):
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def menu_svg():
    """The same sheet and sweep as a scalable drawing: the sweep's outline is the envelope of the
    brush's prints, the entry a round print of its own."""
    dabs = [brush_dab(i / 300) for i in range(301)]
    left, right = [], []
    for i, (x, y, r) in enumerate(dabs):
        (x0, y0, _), (x1, y1, _) = dabs[max(0, i - 1)], dabs[min(len(dabs) - 1, i + 1)]
        nx, ny = y1 - y0, x0 - x1
        m = math.hypot(nx, ny)
        left.append((x + nx / m * r, y + ny / m * r))
        right.append((x - nx / m * r, y - ny / m * r))
    outline = left + right[::-1]
    path = "M" + " L".join(f"{x:.2f} {y:.2f}" for x, y in outline) + " Z"
    x0, y0, r0 = dabs[0]
    streak = " L".join(f"{x:.2f} {y:.2f}" for x, y in dry_streak())
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <rect x="1" y="1" width="30" height="30" rx="2.5" fill="#ffffff" stroke="#808080"/>
  <circle cx="{x0:.2f}" cy="{y0:.2f}" r="{r0:.2f}" fill="#000000"/>
  <path d="{path}" fill="#000000"/>
  <path d="M{streak}" fill="none" stroke="#ffffff" stroke-width="0.5" stroke-linecap="round"/>
</svg>
"""


def main():
    preview = sys.argv[sys.argv.index("--preview") + 1] if "--preview" in sys.argv else None
    for folder in (OUT, preview):
        if folder:
            os.makedirs(folder, exist_ok=True)
    palette = list(COLOURS.values())
    images = [(n, grid(a) if isinstance(a, str) else a, palette, 0) for n, a in TOOLBAR.items()]
    images.append(("fudena", *brush_icon(), None))
    for name, px, pal, trns in images:
        write_png(os.path.join(OUT, name + ".png"), px, pal, trns)
        write_png(os.path.join(OUT, name + "@2x.png"), px, pal, trns, 2)
        if preview:
            write_png(os.path.join(preview, name + ".png"), px, pal, None, 8)
    for size in ICON_SIZES:
        folder = os.path.join(ICONS, f"{size}x{size}")
        os.makedirs(folder, exist_ok=True)
        write_rgba_png(os.path.join(folder, "fudena.png"), menu_icon(size))
    os.makedirs(os.path.join(ICONS, "scalable"), exist_ok=True)
    with open(os.path.join(ICONS, "scalable", "fudena.svg"), "w", encoding="utf-8") as f:
        f.write(menu_svg())


if __name__ == "__main__":
    main()
