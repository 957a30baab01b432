#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT
"""check_hashes.py SBOM ROOT: the SBOM's file components are exactly the files below ROOT (but
the SBOM itself), each with the SHA-256 of its bytes. Prints each difference; exits 1 on any."""
import hashlib
import json
import sys
from pathlib import Path

sbom, root = Path(sys.argv[1]), Path(sys.argv[2])
bom = json.loads(sbom.read_text(encoding="utf-8"))
listed = {c["name"].lstrip("/"): [h["content"] for h in c["hashes"] if h["alg"] == "SHA-256"][0]
          for c in bom["components"] if c["type"] == "file"}
actual = {p.relative_to(root).as_posix(): hashlib.sha256(p.read_bytes()).hexdigest()
          for p in root.rglob("*")
          if p.is_file() and not p.is_symlink() and p.resolve() != sbom.resolve()}
for name in sorted(set(listed) | set(actual)):
    if listed.get(name) != actual.get(name):
        print(f"  {name}: the SBOM says {listed.get(name)}, the file is {actual.get(name)}")
print(f"{sbom.name}: {len(listed)} files, {'each with its hash' if listed == actual else 'DIFFERENT'}")
sys.exit(listed != actual)
