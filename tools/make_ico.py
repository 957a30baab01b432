#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

"""Packs the menu icons into resources/fudena.ico, the executable's icon on Windows.

Each size goes in as the PNG it already is (Windows reads PNG entries in an icon file), so the
icon shows exactly the images the desktop entry uses. Run it again after tools/make_images.py.
"""
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
SIZES = [16, 24, 32, 48, 64, 128, 256]


def main():
    images = [(size, (ROOT / f"packaging/icons/{size}x{size}/fudena.png").read_bytes())
              for size in SIZES]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, png in images:
        side = 0 if size == 256 else size  # 0 stands for 256 in the one-byte field
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    (ROOT / "resources/fudena.ico").write_bytes(header + entries + data)


if __name__ == "__main__":
    main()
