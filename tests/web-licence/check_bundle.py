#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT
"""check_bundle.py FOLDER SOURCE.tar: what the browser folder says of what it holds and under
which terms, and the corresponding source beside it.

- The folder holds the statement of terms, the notices, the SBOM, the GPL's and the font
  licence's texts; the statement conveys the program under GPL-3.0-only and keeps Fudena's own
  code MIT; the SBOM says the same, names the GPL-3.0-only platform plugin, is valid CycloneDX
  1.5 (tests/sbom/validate.sh) and lists every file with the SHA-256 of its bytes.
- The notices name every component of the SBOM with its licence, carry the licence texts and
  the sentences the licences ask for, and no path of the machine that built them.
- The source archive holds BUILDING.txt, Fudena's own source with the build script and the
  scripts that make the font, the notices and the archive, and each Debian source package the
  notices name with every file its .dsc lists.
Prints each fault; exits 1 if there is one."""
import json
import os
import re
import subprocess
import sys
import tarfile
from pathlib import Path

here = Path(__file__).resolve().parent
folder, archive = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
faults = []


def fault(message):
    faults.append(message)
    print(f"  FAULT: {message}")


def read(name):
    path = folder / name
    if not path.is_file():
        fault(f"the folder holds no {name} (it holds: {', '.join(sorted(os.listdir(folder)))})")
        return ""
    return path.read_text(encoding="utf-8")


terms, notices = read("LICENSE.txt"), read("THIRD-PARTY-NOTICES.txt")
gpl, ofl = read("LICENSES/GPL-3.0-only.txt"), read("LICENSES/OFL-1.1.txt")
sbom_text = read("fudena.cdx.json")
if faults:
    sys.exit(1)
bom = json.loads(sbom_text)

# The licence texts are the licences'.
for name, text, words in (("LICENSES/GPL-3.0-only.txt", gpl,
                           ["GNU GENERAL PUBLIC LICENSE", "Version 3, 29 June 2007",
                            "Corresponding Source"]),
                          ("LICENSES/OFL-1.1.txt", ofl,
                           ["SIL OPEN FONT LICENSE Version 1.1", "Reserved Font Name"])):
    for w in words:
        if w not in text:
            fault(f"{name} lacks \"{w}\"")

# Under which terms: the program as a whole GPL-3.0-only, Fudena's own code MIT, the font OFL.
top = bom["metadata"]["component"]
if top.get("licenses") != [{"expression": "GPL-3.0-only"}]:
    fault(f"the SBOM conveys the program under {top.get('licenses')}, not GPL-3.0-only")


def walk(components):
    for c in components or []:
        yield c
        yield from walk(c.get("components"))


components = [c for c in walk(bom["components"]) if c["type"] != "file"]
expression = {c["name"]: c["licenses"][0]["expression"] for c in components}
own = [n for n in expression if n == "Fudena's own code"]
if not own or expression[own[0]] != "MIT":
    fault("the SBOM has no component \"Fudena's own code\" under MIT")
plugins = [n for n, e in expression.items() if "WebAssembly platform plugin" in n]
if not plugins or expression[plugins[0]] != "GPL-3.0-only":
    fault(f"the SBOM names the WebAssembly platform plugin under {[expression.get(p) for p in plugins]}")
fonts = [c for c in components if c["licenses"][0]["expression"] == "OFL-1.1"]
if not fonts:
    fault("the SBOM names no font under OFL-1.1")
for words in ("GNU General Public License version 3", "GPL-3.0-only", "LICENSES/GPL-3.0-only.txt",
              "MIT", "SIL Open Font License 1.1", "LICENSES/OFL-1.1.txt", archive.name,
              "THIRD-PARTY-NOTICES.txt", "fudena.cdx.json", "Permission is hereby granted"):
    if words not in terms:
        fault(f"LICENSE.txt does not say \"{words}\"")
for c in fonts:
    for p in c.get("properties", []):
        if p["name"] == "fudena:file" and p["value"] not in terms:
            fault(f"LICENSE.txt does not name the font {p['value']}")

# The notices: one list with the SBOM, the licences' texts and sentences, no machine's paths.
listed = notices.split("\n2. Statements")[0]
for name, e in sorted(expression.items()):
    block = re.search(rf"^ *{re.escape(name)}( .*)?\n *Licence: (.*)$", listed, re.M)
    if not block:
        fault(f"the notices do not list {name}")
    elif block.group(2) != e:
        fault(f"the notices give {name} as {block.group(2)}, the SBOM as {e}")
for words in ("This software is based in part on the work of the Independent JPEG Group.",
              "Portions of this software are copyright ©", "The FreeType Project",
              "--- GPL-3.0-only ---", "--- LGPL-3.0-only ---", "--- Apache-2.0 ---",
              "LLVM Exceptions", "SIL OPEN FONT LICENSE Version 1.1", "Bitstream Vera",
              "musl", "Permission is hereby granted, free of charge", archive.name):
    if words not in notices:
        fault(f"the notices lack \"{words}\"")
for text_name, text in (("the notices", notices), ("the SBOM", sbom_text), ("LICENSE.txt", terms)):
    for path in {str(folder), str(folder.parent), os.path.expanduser("~"), str(archive.parent)}:
        if path != "/" and re.search(re.escape(path) + r"(/|\b)", text):
            fault(f"{text_name} names the path {path} of this machine")

# The SBOM: valid, and every file of the folder with its hash.
for command in (["bash", str(here.parent / "sbom" / "validate.sh"), str(folder / "fudena.cdx.json")],
                [sys.executable, str(here.parent / "sbom" / "check_hashes.py"),
                 str(folder / "fudena.cdx.json"), str(folder)]):
    if subprocess.run(command).returncode != 0:
        fault(f"{' '.join(Path(c).name for c in command[:2])} failed")

# The corresponding source.
if not archive.is_file():
    fault(f"no {archive.name} beside the folder")
else:
    with tarfile.open(archive) as t:
        names = set(t.getnames())
    root = archive.name.removesuffix(".tar")
    for f in ["BUILDING.txt", "fudena/scripts/web.sh", "fudena/CMakeLists.txt",
              "fudena/packaging/web/subset_font.py", "fudena/packaging/web/source_archive.py",
              "fudena/packaging/notices.py", "fudena/.source-date-epoch"]:
        if f"{root}/{f}" not in names:
            fault(f"{archive.name} lacks {f}")
    for dsc in sorted(set(re.findall(r"[a-z0-9.+-]+_[A-Za-z0-9.:+~-]+\.dsc", notices))):
        for f in re.findall(rf"{re.escape(dsc)}[^\n]*", notices)[0].split(", "):
            f = f.split(":")[-1].strip().split(" ")[0]
            if f.endswith((".dsc", ".tar.xz", ".tar.gz", ".tar.bz2")) and \
                    f"{root}/debian-sources/{f}" not in names:
                fault(f"{archive.name} lacks debian-sources/{f}, which the notices name")

if faults:
    print(f"check_bundle: FAILED: {len(faults)} fault(s)")
    sys.exit(1)
print(f"check_bundle: the folder's terms, notices and SBOM agree ({len(components)} components), "
      f"and {archive.name} holds their source")
