#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT
"""pack_zip.py OUT.zip BASE FOLDER: the zip of BASE/FOLDER that is the same for the same files.

A zip records each file's time, order, owner and whatever extra fields its packer adds, and
those differ from build to build. Here the order is the names' byte order, every time is
SOURCE_DATE_EPOCH, and there are no extra fields: what differs is only what the files hold.
"""
import os
import sys
import time
import zipfile
from pathlib import Path


def main():
    out, base, folder = sys.argv[1], Path(sys.argv[2]), sys.argv[3]
    # The zip format counts time from 1980 in local time; it is written as UTC here.
    stamp = time.gmtime(max(int(os.environ["SOURCE_DATE_EPOCH"]), 315532800))[:6]
    names = sorted((p for p in (base / folder).rglob("*")), key=lambda p: p.relative_to(base).as_posix().encode())
    with zipfile.ZipFile(out, "w") as z:
        for path in names:
            name = path.relative_to(base).as_posix()
            if path.is_dir():
                info = zipfile.ZipInfo(name + "/", stamp)
                info.external_attr = (0o40755 << 16) | 0x10
                z.writestr(info, b"")
                continue
            info = zipfile.ZipInfo(name, stamp)
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            z.writestr(info, path.read_bytes(), compresslevel=9)


if __name__ == "__main__":
    main()
