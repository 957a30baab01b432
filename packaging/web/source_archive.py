#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT
"""The complete corresponding source of the browser build, one tar:

  python3 packaging/web/source_archive.py --top REPO --debian-sources DIR --version V --out FILE

  fudena-V-web-source/BUILDING.txt      how to build the same files again
  fudena-V-web-source/debian-sources/   each Debian source package in DIR exactly as fetched:
                                        its .dsc and every file the .dsc names
  fudena-V-web-source/fudena/           Fudena's own source as built: the commit with what is
                                        changed and not yet committed (the build script, Qt's
                                        configure line and every flag are in it), and the
                                        commit's date in .source-date-epoch

The archive is the same bytes for the same inputs: entries in sorted order, each dated
SOURCE_DATE_EPOCH, owned by 0:0 with no names, modes 644 or 755, no path of this machine.
"""
import argparse
import io
import os
import re
import subprocess
import sys
import tarfile
from pathlib import Path

HERE = Path(__file__).resolve().parent


def fail(message):
    sys.exit(f"source_archive.py: {message}")


def dsc_files(dsc):
    """The .dsc and the files its Files field names."""
    names, in_files = [dsc.name], False
    for line in dsc.read_text(encoding="utf-8", errors="replace").splitlines():
        if line.startswith("Files:"):
            in_files = True
        elif in_files and line.startswith(" "):
            names.append(line.split()[-1])
        elif in_files:
            break
    return names


def own_source(top):
    """(path, mode, bytes or link target) of each file of Fudena's source as built."""
    if (top / ".git").exists():
        # What is committed, with what is changed in tracked files: the source of what was built.
        tree = subprocess.run(["git", "-C", str(top), "stash", "create"], check=True,
                              capture_output=True, text=True).stdout.strip() or "HEAD"
        data = subprocess.run(["git", "-C", str(top), "archive", "--format=tar", tree],
                              check=True, capture_output=True).stdout
        with tarfile.open(fileobj=io.BytesIO(data)) as t:
            for m in t.getmembers():
                if m.isfile():
                    yield m.name, m.mode, t.extractfile(m).read()
                elif m.issym():
                    yield m.name, None, m.linkname
        return
    # A copy without git (this archive unpacked): everything but the build folders.
    for folder, subfolders, names in os.walk(top):
        rel = Path(folder).relative_to(top)
        subfolders[:] = sorted(s for s in subfolders if s != "node_modules" and s != ".git"
                               and not (rel == Path(".") and s.startswith("build")))
        for name in sorted(names):
            path = Path(folder, name)
            arc = (rel / name).as_posix()
            if path.is_symlink():
                yield arc, None, os.readlink(path)
            else:
                yield arc, path.stat().st_mode, path.read_bytes()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--top", required=True)
    ap.add_argument("--debian-sources", required=True)
    ap.add_argument("--version", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--building", default=str(HERE / "BUILDING.txt"))
    args = ap.parse_args()
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch or not re.fullmatch(r"\d+", epoch):
        fail("SOURCE_DATE_EPOCH is not set (scripts/reproducible.sh sets it)")
    epoch = int(epoch)
    top, sources = Path(args.top).resolve(), Path(args.debian_sources)
    root = f"fudena-{args.version}-web-source"

    entries = {}  # archive path -> (mode, bytes) or (None, link target)

    def add_file(arc, data, executable=False):
        entries[f"{root}/{arc}"] = (0o755 if executable else 0o644, data)

    add_file("BUILDING.txt", Path(args.building).read_bytes())
    dscs = sorted(sources.glob("*.dsc"))
    if not dscs:
        fail(f"{sources} holds no Debian source package")
    for dsc in dscs:
        for name in dsc_files(dsc):
            if not (sources / name).is_file():
                fail(f"{dsc.name} names {name}, which is not in {sources}")
            add_file(f"debian-sources/{name}", (sources / name).read_bytes())
    for arc, mode, data in own_source(top):
        if mode is None:
            entries[f"{root}/fudena/{arc}"] = (None, data)
        else:
            add_file(f"fudena/{arc}", data, bool(mode & 0o111))
    add_file("fudena/.source-date-epoch", f"{epoch}\n".encode())

    folders = {str(Path(a).parent) for a in entries}
    while True:
        more = {str(Path(f).parent) for f in folders if str(Path(f).parent) != "."} - folders
        if not more:
            break
        folders |= more

    out = Path(args.out)
    tmp = out.with_name(out.name + ".tmp")
    with tarfile.open(tmp, "w", format=tarfile.GNU_FORMAT) as t:
        for name in sorted(folders | set(entries)):
            info = tarfile.TarInfo(name)
            info.mtime, info.uid, info.gid, info.uname, info.gname = epoch, 0, 0, "", ""
            if name in folders:
                info.type, info.mode = tarfile.DIRTYPE, 0o755
                t.addfile(info)
                continue
            mode, data = entries[name]
            if mode is None:
                info.type, info.mode, info.linkname = tarfile.SYMTYPE, 0o777, data
                t.addfile(info)
            else:
                info.mode, info.size = mode, len(data)
                t.addfile(info, io.BytesIO(data))
    os.replace(tmp, out)
    print(f"source_archive: {out} ({out.stat().st_size} bytes, {len(dscs)} Debian source packages)")


if __name__ == "__main__":
    main()
