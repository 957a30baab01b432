#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT
"""What a Fudena artefact contains, taken from the build, and what is made from that one list:
the third-party notices and a CycloneDX 1.5 SBOM.

  notices.py windows --stage DIR --qt-source DIR --qt-build DIR --dsc NAME=FILE.dsc ...
                     --meta packaging/windows/thirdparty.json --version V --source-archive NAME
                     [--from-debian FILE=PATH ...] --list OUT.json --notices OUT.txt --sbom OUT.json
  notices.py deb --deb FILE.deb --version V --copyright-holder H --sbom OUT.json

The Windows list is read off the build: which Qt libraries and plugins the stage holds, which of
Qt's bundled third-party parts went into them (the files their objects were compiled from, as
ninja recorded them, against the parts' qt_attribution.json), the versions of the Debian source
packages fetched, and for each file that Debian built (the compiler's runtime, Qt's translations)
the Debian package that holds it. Nothing here names a component by hand but the metadata file's
licences of what carries no machine-readable licence of its own.

Every output is a function of its inputs alone: no time but SOURCE_DATE_EPOCH, no path of the
build machine, sorted orders, so two builds of one commit give the same bytes.
"""
import argparse
import hashlib
import json
import os
import re
import subprocess
import sys
import uuid
from datetime import datetime, timezone
from pathlib import Path

# Deprecated or loosely written SPDX ids in the attribution files, as SPDX 2.3 writes them today.
SPDX_RENAMES = {
    "GPL-2.0": "GPL-2.0-only",
    "GPL-2.0+": "GPL-2.0-or-later",
    "GPL-3.0": "GPL-3.0-only",
    "LGPL-2.1": "LGPL-2.1-only",
    "LGPL-3.0": "LGPL-3.0-only",
    "BSD-2-clause": "BSD-2-Clause",
    "BSD-3-clause": "BSD-3-Clause",
}
NAMESPACE = uuid.UUID("5a1c3b56-3f0e-4a8e-9d38-0b6f6b0d6f1a")


def spdx(expression):
    """An SPDX expression with upper-case operators and current ids."""
    words = re.split(r"(\s+|\(|\))", expression.strip())
    out = []
    for w in words:
        if w.lower() in ("and", "or", "with"):
            out.append(w.upper())
        else:
            out.append(SPDX_RENAMES.get(w, w))
    return re.sub(r"\s+", " ", "".join(out)).strip()


def spdx_ids(expression):
    return sorted({w for w in re.split(r"[\s()]+", expression)
                   if w and w not in ("AND", "OR", "WITH")})


def epoch():
    value = os.environ.get("SOURCE_DATE_EPOCH")
    if not value:
        sys.exit("notices.py: SOURCE_DATE_EPOCH is not set (scripts/reproducible.sh sets it)")
    return datetime.fromtimestamp(int(value), timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")


def sha256(path):
    return hashlib.sha256(Path(path).read_bytes()).hexdigest()


def read_text(path):
    return Path(path).read_text(encoding="utf-8", errors="replace").replace("\r\n", "\n")


# ---- Debian's source packages and files ---------------------------------------------------------

def dsc_version(dscs, package):
    """The version of the source package fetched for PACKAGE, as its .dsc says, and the .dsc."""
    if package not in dscs:
        sys.exit(f"notices.py: no --dsc names the source package {package}")
    dsc = Path(dscs[package])
    for line in read_text(dsc).splitlines():
        if line.startswith("Version:"):
            return line.split(":", 1)[1].strip(), dsc
    sys.exit(f"notices.py: {dsc} has no Version")


def upstream(version):
    """2.1.5 of 1:2.1.5-2, 6.4.2 of 6.4.2+dfsg-10."""
    return re.sub(r"\+.*", "", version.split(":")[-1].rsplit("-", 1)[0])


def dsc_files(dsc):
    """The .dsc and the files it lists, the source package as fetched."""
    names = [dsc.name]
    in_files = False
    for line in read_text(dsc).splitlines():
        if line.startswith("Files:"):
            in_files = True
            continue
        if in_files:
            if not line.startswith(" "):
                break
            names.append(line.split()[-1])
    return names


def debian_package_of(path):
    real = os.path.realpath(path)
    out = subprocess.run(["dpkg-query", "-S", real], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"notices.py: no Debian package holds {real}")
    package = out.stdout.split(":", 1)[0].strip()
    fields = subprocess.run(
        ["dpkg-query", "-W", "-f=${Version}\t${source:Package}\t${source:Version}", package],
        capture_output=True, text=True, check=True).stdout.split("\t")
    return package, fields[0], fields[1], fields[2]


# ---- what ninja compiled into each Qt library ---------------------------------------------------

def ninja_statements(build_ninja):
    """(outputs, rule, inputs) of each build statement, with ninja's $-escapes undone."""
    text = read_text(build_ninja).replace("$\n", "")
    for line in text.splitlines():
        if not line.startswith("build "):
            continue
        line = line[len("build "):].replace("$$", "\0dollar").replace("$ ", "\0space")
        line = line.replace("$:", "\0colon")
        head, _, tail = line.partition(": ")
        parts = tail.split(" | ")[0].split(" || ")[0].split()
        undo = lambda s: s.replace("\0space", " ").replace("\0colon", ":").replace("\0dollar", "$")
        if not parts:
            continue
        yield [undo(o) for o in head.split()], parts[0], [undo(i) for i in parts[1:]]


def objects_of(qt_build, shipped_names):
    """For each shipped Qt file (by its base name), the object files linked into it, including
    those of the bundled static libraries it links."""
    outputs_to = {}
    for outputs, rule, inputs in ninja_statements(qt_build / "build.ninja"):
        for o in outputs:
            outputs_to[o] = (rule, inputs)
    text = read_text(qt_build / "build.ninja").replace("$\n", "")
    link_libs = {}
    current = None
    for line in text.splitlines():
        if line.startswith("build "):
            current = line[len("build "):].split(":")[0].split()
        elif current and line.strip().startswith("LINK_LIBRARIES ="):
            for o in current:
                link_libs[o] = line.split("=", 1)[1].split()
    result = {}
    for name in shipped_names:
        target = [o for o in outputs_to
                  if os.path.basename(o) == name and outputs_to[o][0] != "phony"]
        if len(target) != 1:
            sys.exit(f"notices.py: {name} is built by {len(target)} statements in {qt_build}")
        objects = [i for i in outputs_to[target[0]][1] if i.endswith(".obj")]
        for lib in link_libs.get(target[0], []):
            lib = lib.removeprefix(str(qt_build) + "/")
            if lib in outputs_to and "Bundled" in lib:
                objects += [i for i in outputs_to[lib][1] if i.endswith(".obj")]
        result[name] = objects
    return result


def compiled_files(qt_build):
    """Each object file with the files it was compiled from, as ninja recorded them."""
    out = subprocess.run(["ninja", "-C", str(qt_build), "-t", "deps"], capture_output=True,
                         text=True, check=True).stdout
    deps, current = {}, None
    for line in out.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            current = line.split(":")[0]
            deps[current] = []
        elif current:
            deps[current].append(os.path.realpath(os.path.join(qt_build, line.strip())))
    return deps


def qt_attributions(qt_source):
    entries = []
    for path in sorted(qt_source.rglob("qt_attribution.json")):
        data = json.loads(read_text(path), strict=False)
        for entry in data if isinstance(data, list) else [data]:
            base = path.parent
            if "Files" in entry:
                covers = [base / f for f in entry["Files"].split()]
            elif "Path" in entry:
                covers = [base / entry["Path"]]
            else:
                covers = [base]
            # Real paths on both sides: the cache may be reached through a link.
            entry["covers"] = [os.path.realpath(c) for c in covers]
            entry["dir"] = base
            entries.append(entry)
    return entries


SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".cxx")


def has_sources(entry):
    """Whether the part has translation units of its own, or is headers alone."""
    for cover in entry["covers"]:
        path = Path(cover)
        if path.is_file() and path.suffix in SOURCE_SUFFIXES:
            return True
        if path.is_dir() and any(p.suffix in SOURCE_SUFFIXES for p in path.rglob("*")):
            return True
    return False


def compiled_in(entry, files):
    """A part with sources of its own is in a library when one of them was compiled for it (its
    headers alone, included to call into another library, bring no code); a part of headers
    alone is in it when one of them was included."""
    if "sources" not in entry:
        entry["sources"] = has_sources(entry)
    if entry["sources"]:
        files = [f for f in files if f.endswith(SOURCE_SUFFIXES)]
    return any(f == c or f.startswith(c + os.sep) for c in entry["covers"] for f in files)


# ---- the Windows list -------------------------------------------------------------------------

def windows_list(args):
    stage = Path(args.stage)
    meta = json.loads(read_text(args.meta))
    qt_source, qt_build = Path(args.qt_source), Path(args.qt_build)
    dscs = dict(item.split("=", 1) for item in args.dsc)
    shipped = sorted(p.relative_to(stage).as_posix() for p in stage.rglob("*") if p.is_file())
    from_debian = dict(item.split("=", 1) for item in args.from_debian)
    qt_version, qt_dsc = dsc_version(dscs, "qt6-base")
    qt_upstream = upstream(qt_version)
    archive = args.source_archive
    components, licence_files = [], {}

    def add_licence_file(path, label):
        text = read_text(path).strip("\n")
        licence_files.setdefault(hashlib.sha256(text.encode()).hexdigest(), (label, text))

    qt_files = [f for f in shipped if re.fullmatch(r"(Qt6\w+\.dll|platforms/\w+\.dll|styles/\w+\.dll)", f)]
    objects = objects_of(qt_build, [os.path.basename(f) for f in qt_files])
    deps = compiled_files(qt_build)
    attributions = qt_attributions(qt_source)
    qt_meta = meta["qt"]
    for f in qt_files:
        files = sorted({d for o in objects[os.path.basename(f)] for d in deps.get(o, [])})
        if not files:
            sys.exit(f"notices.py: ninja recorded no compiled files for {f}")
        parts = []
        for entry in attributions:
            if not compiled_in(entry, files):
                continue
            licence = spdx(entry.get("LicenseId") or entry["License"])
            if licence.lower() == "public domain":
                licence = "LicenseRef-public-domain"
            part = {
                "id": entry["Id"],
                "name": entry["Name"],
                "version": entry.get("Version", ""),
                "license": licence,
                "copyright": [l.strip() for l in entry.get("Copyright", "").splitlines() if l.strip()],
                "homepage": entry.get("Homepage", ""),
                "source": f"{archive}: {qt_dsc.name}, {os.path.relpath(entry['dir'], qt_source)}",
            }
            for lf in entry.get("LicenseFile", "").split() + \
                    qt_meta["extra_license_files"].get(entry["Id"], []):
                add_licence_file(entry["dir"] / lf, f"{entry['Name']} ({lf})")
            parts.append(part)
        components.append({
            "id": "qt-" + re.sub(r"\W+", "-", os.path.basename(f).removesuffix(".dll").lower()),
            "name": qt_meta["names"].get(f, f"Qt {os.path.basename(f)}"),
            "version": qt_upstream,
            "license": qt_meta["license"],
            "copyright": qt_meta["copyright"],
            "homepage": qt_meta["homepage"],
            "source": f"{archive}: {', '.join(dsc_files(qt_dsc))}, with our build script",
            "files": [f],
            "contains": sorted(parts, key=lambda p: p["id"]),
        })

    # Libraries built here from Debian's source packages and linked into the program.
    program = meta["program"]
    static = []
    for lib in meta["static"]:
        version, dsc = dsc_version(dscs, lib["source_package"])
        src_dir = dsc.parent / f"{lib['source_package']}-{upstream(version)}"
        for lf in lib["license_files"]:
            add_licence_file(src_dir / lf, f"{lib['name']} ({lf})")
        copyright_lines = []
        for lf in lib["license_files"]:
            for line in read_text(src_dir / lf).splitlines():
                if re.search(r"copyright\s*\(c\)", line, re.I):
                    copyright_lines.append(re.sub(r"<br>$", "", line.strip(" -*")).strip())
        static.append({
            "id": lib["source_package"],
            "name": lib["name"],
            "version": upstream(version),
            "license": spdx(lib["license"]),
            "copyright": sorted(set(copyright_lines)),
            "homepage": lib["homepage"],
            "source": f"{archive}: {', '.join(dsc_files(dsc))}",
            "statement": lib.get("statement", ""),
        })

    # Files that Debian built: the package that holds each, with its own copyright file.
    by_package = {}
    for f, origin in sorted(from_debian.items()):
        if f not in shipped:
            sys.exit(f"notices.py: {f} is not in the stage")
        package, version, source, source_version = debian_package_of(origin)
        if package not in meta["debian"]:
            sys.exit(f"notices.py: no licence is known for Debian's {package} (holds {f})")
        by_package.setdefault((package, version, source, source_version), []).append(f)
    for (package, version, source, source_version), files in sorted(by_package.items()):
        info = meta["debian"][package]
        add_licence_file(f"/usr/share/doc/{package}/copyright",
                         f"{info['name']} (Debian's copyright file of {package} {version})")
        components.append({
            "id": package,
            "name": info["name"],
            "version": version,
            "license": spdx(info["license"]),
            "copyright": info["copyright"],
            "homepage": info["homepage"],
            "source": f"Debian source package {source} {source_version}"
                      + (f", in {archive}" if info.get("in_archive") else
                         f" (apt-get source {source}={source_version})"),
            "files": sorted(files),
        })

    own = [f for f in shipped if not any(f in c.get("files", []) for c in components)]
    fudena = {
        "id": "fudena",
        "name": "Fudena",
        "version": args.version,
        "license": program["license"],
        "copyright": [program["copyright"]],
        "homepage": program["homepage"],
        "source": f"{archive}: fudena/",
        "files": own,
        "contains": static,
    }
    add_licence_file(Path(args.top) / "LICENSE", "Fudena (LICENSE)")
    listing = {
        "artefact": "windows",
        "components": [fudena] + components,
        "licence_files": [licence_files[k] for k in licence_files],
        "source_archive": archive,
    }
    # The full text of each licence an expression names, where Qt's source carries it in SPDX's
    # form; LGPL-3.0 is GPL-3.0 with additional permissions, so the GPL's text always comes too.
    # The rest (FTL, IJG, Zlib, the GCC Runtime Library Exception, ...) come with the components'
    # own licence files above.
    ids = {"GPL-3.0-only"}
    for c, _ in all_parts(listing):
        ids.update(i.replace("-or-later", "-only") for i in spdx_ids(c["license"]))
    listing["standard_texts"] = {i: read_text(qt_source / "LICENSES" / f"{i}.txt") for i in ids
                                 if (qt_source / "LICENSES" / f"{i}.txt").is_file()}
    return listing


# ---- what is made from the list ---------------------------------------------------------------

def all_parts(listing):
    for c in listing["components"]:
        yield c, None
        for p in c.get("contains", []):
            yield p, c


def notices_text(listing):
    out = []
    w = out.append
    w("Fudena for Windows: third-party notices")
    w("=" * 40)
    w("")
    w("This folder holds Fudena and the software it runs with. Each part is listed below with its")
    w("version, its licence (as an SPDX expression) and its copyright holders, then the")
    w("statements some licences ask for, then the licence texts, each once.")
    w("")
    w(f"The corresponding source of everything built here is in {listing['source_archive']},")
    w("published beside this program: Debian's source packages as fetched (.dsc, original and")
    w("Debian tarballs), our build script and toolchain file, and Fudena's own source.")
    w("Qt is used under the GNU Lesser General Public License version 3; you may replace its")
    w("libraries (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll and the plugins) with your own builds.")
    w("")
    w("1. Components")
    w("-------------")
    for c, parent in all_parts(listing):
        indent = "    " if parent else ""
        where = ", ".join(c.get("files", [])) if not parent else \
            "compiled into " + ", ".join(parent["files"][:1] if parent["id"] != "fudena" else ["fudena.exe"])
        w("")
        w(f"{indent}{c['name']} {c['version']}".rstrip())
        w(f"{indent}  Licence: {c['license']}")
        w(f"{indent}  In: {where}")
        for line in c.get("copyright", []):
            w(f"{indent}  {line}")
        w(f"{indent}  Source: {c['source']}")
    w("")
    w("2. Statements the licences ask for")
    w("----------------------------------")
    w("")
    for c, _ in all_parts(listing):
        if c.get("statement"):
            w(c["statement"])
    freetype = [c for c, _ in all_parts(listing) if c.get("id") == "freetype"]
    if freetype:
        years = re.findall(r"(?:19|20)\d\d", " ".join(freetype[0]["copyright"]))
        w(f"Portions of this software are copyright © {max(years)} The FreeType Project "
          "(www.freetype.org).  All rights reserved.")
    w("")
    w("3. Licence texts as the components' authors ship them")
    w("------------------------------------------------------")
    for label, text in listing["licence_files"]:
        w("")
        w(f"--- {label} ---")
        w("")
        w(text)
    w("")
    w("4. Standard licence texts")
    w("-------------------------")
    for name, text in sorted(listing["standard_texts"].items()):
        w("")
        w(f"--- {name} ---")
        w("")
        w(text.strip("\n"))
    return "\r\n".join(out) + "\r\n"


def cyclonedx(listing, files, timestamp, name):
    """A CycloneDX 1.5 document: the components with their licences and versions, each shipped
    file with its SHA-256."""
    def comp(c, ref):
        d = {
            "type": "application" if c["id"] == "fudena" else "library",
            "bom-ref": ref,
            "name": c["name"],
            "version": c["version"] or "unknown",
            "licenses": [{"expression": c["license"]}],
        }
        if c.get("copyright"):
            d["copyright"] = "\n".join(c["copyright"])
        # CycloneDX 1.5 has no kind of its own for a source archive; "distribution" with the
        # comment saying what in it is this component's source.
        refs = [{"type": "distribution", "url": listing.get("source_archive") or "",
                 "comment": "source: " + c["source"]}]
        if c.get("homepage"):
            refs.append({"type": "website", "url": c["homepage"]})
        d["externalReferences"] = [r for r in refs if r["url"]]
        if c.get("files"):
            d["properties"] = [{"name": "fudena:file", "value": f} for f in c["files"]]
        if c.get("contains"):
            d["components"] = [comp(p, f"{ref}/{p['id']}") for p in c["contains"]]
        return d

    top = listing["components"][0]
    file_refs = {f: f"file:{f}" for f in files}
    document = {
        "bomFormat": "CycloneDX",
        "specVersion": "1.5",
        "serialNumber": "urn:uuid:" + str(uuid.uuid5(NAMESPACE, json.dumps(
            [listing["components"], sorted(files.items())], sort_keys=True))),
        "version": 1,
        "metadata": {
            "timestamp": timestamp,
            "component": comp(top, "fudena"),
            "properties": [{"name": "fudena:artefact", "value": name}],
        },
        "components": [comp(c, c["id"]) for c in listing["components"][1:]] + [
            {"type": "file", "bom-ref": file_refs[f], "name": f,
             "hashes": [{"alg": "SHA-256", "content": h}]} for f, h in sorted(files.items())],
        "dependencies": [
            {"ref": "fudena", "dependsOn": [c["id"] for c in listing["components"][1:]]}] + [
            {"ref": c["id"] if c["id"] != "fudena" else "fudena",
             "dependsOn": [file_refs[f] for f in c.get("files", []) if f in file_refs]}
            for c in listing["components"][1:]],
    }
    return json.dumps(document, indent=2, ensure_ascii=False, sort_keys=False) + "\n"


def write(path, text):
    Path(path).write_text(text, encoding="utf-8", newline="")


def main():
    ap = argparse.ArgumentParser()
    sub = ap.add_subparsers(dest="what", required=True)
    w = sub.add_parser("windows")
    for opt in ("stage", "qt-source", "qt-build", "meta", "version", "source-archive",
                "top", "list", "notices", "sbom"):
        w.add_argument("--" + opt, required=True)
    w.add_argument("--dsc", action="append", default=[], help="NAME=FILE.dsc, once per package")
    w.add_argument("--from-debian", action="append", default=[], help="FILE=PATH it came from")
    d = sub.add_parser("deb")
    for opt in ("deb", "version", "copyright-holder", "homepage", "sbom"):
        d.add_argument("--" + opt, required=True)
    args = ap.parse_args()
    timestamp = epoch()

    if args.what == "windows":
        listing = windows_list(args)
        write(args.list, json.dumps(listing, indent=2, ensure_ascii=False, default=str) + "\n")
        write(args.notices, notices_text(listing))
        stage = Path(args.stage)
        sbom_name = Path(args.sbom).name
        files = {p.relative_to(stage).as_posix(): sha256(p) for p in stage.rglob("*")
                 if p.is_file() and p.name != sbom_name}
        write(args.sbom, cyclonedx(listing, files, timestamp, "windows"))
        return

    # The Debian package holds the program alone: its libraries are packages of their own.
    import tempfile
    with tempfile.TemporaryDirectory() as tree:
        subprocess.run(["dpkg-deb", "-x", args.deb, tree], check=True)
        files = {("/" / p.relative_to(tree)).as_posix(): sha256(p)
                 for p in Path(tree).rglob("*") if p.is_file() and not p.is_symlink()}
    listing = {"components": [{
        "id": "fudena", "name": "Fudena", "version": args.version, "license": "MIT",
        "copyright": [f"Copyright (c) 2026 {args.copyright_holder}"],
        "homepage": args.homepage, "source": "the fudena source at this version",
        "files": sorted(files)}], "source_archive": ""}
    write(args.sbom, cyclonedx(listing, files, timestamp, os.path.basename(args.deb)))


if __name__ == "__main__":
    main()
