#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT
"""msi.py --config msi.json --stage FOLDER --version V --out OUT.msi: the per-machine MSI.

Builds packaging/windows/fudena.wxs (as CMake configured it) with wixl, over a fragment made
here from the staged folder: one component per file, so Windows Installer removes exactly what
it installed, and the Start-menu shortcut on the program's own component. Beside the program
goes the mark that tells it it is an installed copy.

The same stage and version give the same bytes: the product, package and component codes are
derived from the upgrade code, the version and the files rather than drawn at random, and the
package's stored dates are SOURCE_DATE_EPOCH (wixl and msibuild take the time from the clock,
so they run under faketime).
"""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import uuid
from pathlib import Path
from xml.sax.saxutils import quoteattr

# Said by msiexec, and written to its log, when a newer Fudena is installed. wixl stores only
# ASCII text, so this goes into the database afterwards, in the Japanese code page.
NEWER = "より新しいバージョンの Fudena がインストールされています。このバージョンを入れるには、先にそれをアンインストールしてください。"
JAPANESE_CODE_PAGE = 932


def files_fragment(stage, mark_name, namespace):
    """The staged files under INSTALLDIR as WiX components, and the mark beside the program."""
    files = sorted((p.relative_to(stage).as_posix() for p in stage.rglob("*") if p.is_file()),
                   key=str.encode)
    ids = {}

    def ident(kind, name):
        # Ids must be short and of letters, digits and "_"; a hash of the path is both.
        return ids.setdefault((kind, name), kind + hashlib.sha1(name.encode()).hexdigest()[:16])

    def component(rel, source, extra=""):
        guid = uuid.uuid5(namespace, "component " + rel)
        name = rel.rsplit("/", 1)[-1]
        return (f'<Component Id="{ident("c", rel)}" Guid="{{{guid}}}" Win64="yes">'
                f'<File Id="{ident("f", rel)}" Name={quoteattr(name)} Source={quoteattr(source)} '
                f'KeyPath="yes"/>{extra.format(file=ident("f", rel))}</Component>')

    tree = {}
    for rel in files:
        folder = tree
        for part in rel.split("/")[:-1]:
            folder = folder.setdefault(part, {})
        folder.setdefault(None, []).append(rel)

    # A plain shortcut to the program, as the per-user installer makes: not an advertised one,
    # which would start Windows Installer's repair check at each start.
    shortcut = ('<Shortcut Id="StartMenu" Directory="ProgramMenuFolder" Name="Fudena" '
                'Target="[#{file}]" WorkingDirectory="INSTALLDIR"/>')

    def emit(folder, prefix):
        out = []
        for rel in folder.get(None, []):
            out.append(component(rel, "stage/" + rel, shortcut if rel == "fudena.exe" else ""))
        for name in sorted((k for k in folder if k is not None), key=str.encode):
            path = prefix + name
            out.append(f'<Directory Id="{ident("d", path)}" Name={quoteattr(name)}>')
            out += emit(folder[name], path + "/")
            out.append("</Directory>")
        return out

    if "fudena.exe" not in files:
        sys.exit(f"msi: no fudena.exe in {stage}")
    body = emit(tree, "")
    body.append(component(mark_name, "mark.txt"))
    refs = [f'<ComponentRef Id="{cid}"/>' for (kind, _), cid in ids.items() if kind == "c"]
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi"><Fragment>\n'
            '<DirectoryRef Id="INSTALLDIR">\n' + "\n".join(body) + "\n</DirectoryRef>\n"
            '<ComponentGroup Id="Files">' + "".join(refs) + "</ComponentGroup>\n"
            "</Fragment></Wix>\n")


def content_hash(stage, *texts):
    digest = hashlib.sha256()
    for path in sorted((p for p in stage.rglob("*") if p.is_file()), key=lambda p: str(p).encode()):
        digest.update(path.relative_to(stage).as_posix().encode() + b"\0")
        digest.update(hashlib.sha256(path.read_bytes()).digest())
    for text in texts:
        digest.update(text.encode() + b"\0")
    return digest.hexdigest()


def msi_sbom(stage_sbom, mark, mark_name, msi_name):
    """The folder's SBOM with the mark the MSI adds beside the program: what the MSI installs."""
    bom = json.loads(Path(stage_sbom).read_text(encoding="utf-8"))
    files = [c for c in bom["components"] if c["type"] == "file"]
    others = [c for c in bom["components"] if c["type"] != "file"]
    files.append({"type": "file", "bom-ref": "file:" + mark_name, "name": mark_name,
                  "hashes": [{"alg": "SHA-256",
                              "content": hashlib.sha256(Path(mark).read_bytes()).hexdigest()}]})
    bom["components"] = others + sorted(files, key=lambda c: c["name"].encode())
    bom["metadata"]["properties"] = [{"name": "fudena:artefact", "value": msi_name}]
    del bom["serialNumber"]
    bom["serialNumber"] = "urn:uuid:" + str(uuid.uuid5(
        uuid.NAMESPACE_URL, json.dumps(bom, sort_keys=True)))
    return json.dumps(bom, indent=2, ensure_ascii=False) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--config", required=True, type=Path)
    parser.add_argument("--stage", required=True, type=Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--sbom", type=Path, help="the folder's SBOM; OUT.cdx.json is written")
    args = parser.parse_args()
    config = json.loads(args.config.read_text())
    namespace = uuid.UUID(config["upgrade_code"])
    stage = args.stage.resolve()
    out = args.out.resolve()
    # The clock the tools see: SOURCE_DATE_EPOCH, stopped. faketime's plain form only starts the
    # clock there and lets it run, so a slow step stored a second more; -f stops it.
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    frozen = ["faketime", "-f", time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(epoch))]
    env = dict(os.environ, TZ="UTC")

    def run(*command):
        subprocess.run(frozen + list(command), check=True, env=env)

    wxs = Path(config["wxs"]).read_text()
    with tempfile.TemporaryDirectory() as work:
        work = Path(work)
        # wixl takes sources by relative paths only.
        (work / "stage").symlink_to(stage)
        (work / "fudena.ico").write_bytes(Path(config["icon"]).read_bytes())
        (work / "mark.txt").write_bytes(Path(config["mark"]).read_bytes())
        # The cabinet stores each file's time: the mark's is the commit's, as the stage's are.
        os.utime(work / "mark.txt", (epoch, epoch))
        (work / "files.wxs").write_text(files_fragment(stage, config["mark_name"], namespace))
        (work / "fudena.wxs").write_text(wxs)
        product = uuid.uuid5(namespace, "product " + args.version)
        package = uuid.uuid5(namespace, "package " + content_hash(stage, args.version, wxs, NEWER))
        msi = work / "fudena.msi"
        subprocess.run(frozen + ["wixl", "-a", "x64", "-D", f"Version={args.version}",
                                 "-D", "ProductCode={%s}" % str(product).upper(), "-o", str(msi),
                                 "fudena.wxs", "files.wxs"], check=True, env=env, cwd=work)
        (work / "_ForceCodepage.idt").write_text(f"\r\n\r\n{JAPANESE_CODE_PAGE}\t_ForceCodepage\r\n")
        run("msibuild", str(msi), "-i", str(work / "_ForceCodepage.idt"))
        message = NEWER.replace("'", "''")
        run("msibuild", str(msi), "-q",
            f"UPDATE `LaunchCondition` SET `Description` = '{message}' "
            "WHERE `Condition` = 'NOT WIX_DOWNGRADE_DETECTED'")
        run("msibuild", str(msi), "-s", "Fudena", config["publisher"], "x64;1041",
            "{%s}" % str(package).upper())
        out.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(msi, out)
    if args.sbom:
        Path(str(out) + ".cdx.json").write_text(
            msi_sbom(args.sbom, config["mark"], config["mark_name"], out.name), encoding="utf-8")


if __name__ == "__main__":
    main()
