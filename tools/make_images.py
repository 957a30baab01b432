#!/usr/bin/env python3
"""Draw Fudena's tool bar images and program icon as PNG files.

Usage: make_images.py [--preview DIR]
--preview also writes 8x enlarged copies to DIR, transparency shown as teal.
"""
import math
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "images")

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


def brush_icon(size=32):
    """A right-falling calligraphy sweep: a blunt entry top left, swelling, then tapering off."""
    def point(t):  # cubic Bezier flattening out towards the exit, as a brush is pulled away
        ps = [(5, 5), (13, 10), (16, 20), (30, 24)]
        while len(ps) > 1:
            ps = [tuple(a + (b - a) * t for a, b in zip(p, q)) for p, q in zip(ps, ps[1:])]
        return ps[0]

    def dab(t, peak=0.6, widest=3.8):
        x, y = point(t)
        if t < peak:
            return x, y, 1.6 + (widest - 1.6) * math.sin(math.pi / 2 * t / peak)
        r = 0.2 + (widest - 0.2) * math.cos(math.pi / 2 * (t - peak) / (1 - peak))
        # The brush lifts off from above, so the lower edge runs on straight to a point.
        return x, y + (widest - r) * 0.8, r

    dabs = [dab(i / 300) for i in range(301)]
    black, white = 0, 15
    px = []
    for y in range(size):
        row = []
        for x in range(size):
            hit = any((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r for cx, cy, r in dabs)
            row.append(black if hit else white)
        px.append(row)
    # A dry-brush streak in the tail, where the ink runs out, says "brush" rather than "leaf".
    for i in range(200, 280):
        (x0, y0, r), (x1, y1, _) = dab(i / 300), dab((i + 1) / 300)
        nx, ny = y1 - y0, x0 - x1  # normal towards the upper edge
        n = math.hypot(nx, ny)
        px[int(y0 + ny / n * r * 0.3)][int(x0 + nx / n * r * 0.3)] = white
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
        if preview:
            write_png(os.path.join(preview, name + ".png"), px, pal, None, 8)


if __name__ == "__main__":
    main()
