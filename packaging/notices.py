#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT
"""What a Fudena artefact contains, taken from the build, and what is made from that one list:
the third-party notices and a CycloneDX 1.5 SBOM.

  notices.py windows --stage DIR --qt-source DIR --qt-build DIR --dsc NAME=FILE.dsc ...
                     --meta packaging/windows/thirdparty.json --version V --source-archive NAME
                     [--from-debian FILE=PATH ...] --list OUT.json --notices OUT.txt --sbom OUT.json
  notices.py deb --deb FILE.deb --version V --copyright-holder H --sbom OUT.json
  notices.py web --bundle PAGE --build BUILD-WEB --link-trace FILE --qt-source DIR --qt-build DIR
                 --qt-prefix DIR --debian-sources DIR --font NAME --list OUT.json

The Windows list is read off the build: which Qt libraries and plugins the stage holds, which of
Qt's bundled third-party parts went into them (the files their objects were compiled from, as
ninja recorded them, against the parts' qt_attribution.json), the versions of the Debian source
packages fetched, and for each file that Debian built (the compiler's runtime, Qt's translations)
the Debian package that holds it. Nothing here names a component by hand but the metadata file's
licences of what carries no machine-readable licence of its own.

The browser list is read off the link of the one WebAssembly program (its --trace, which
packaging/web/record_link.sh keeps) and written into the page's folder with the statement of
which terms cover what, the GPL's and the font licence's texts; see "the browser build" below.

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
    return (package, *debian_version(package))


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
                covers = [base / f for f in re.split(r"[,\s]+", entry["Files"].strip())]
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


# Licence ids of the attribution files that SPDX spells otherwise, or has none for.
ATTRIBUTION_IDS = {
    "urn:dje:license:bitstream": "Bitstream-Vera",
    "BSD 3-Clause License": "BSD-3-Clause",
    "ICC License": "LicenseRef-ICC",
}


def qt_part(entry, qt_source, qt_dsc, archive, qt_meta, add_licence_file):
    """One of Qt's bundled third-party parts, as its qt_attribution.json entry describes it."""
    licence = entry.get("LicenseId") or entry["License"]
    licence = spdx(ATTRIBUTION_IDS.get(licence, licence))
    if licence.lower() == "public domain":
        licence = "LicenseRef-public-domain"
    for lf in entry.get("LicenseFile", "").split() + \
            qt_meta["extra_license_files"].get(entry["Id"], []):
        add_licence_file(entry["dir"] / lf, f"{entry['Name']} ({lf})")
    return {
        "id": entry["Id"],
        "name": entry["Name"],
        "version": entry.get("Version", ""),
        "license": licence,
        "copyright": [l.strip() for l in entry.get("Copyright", "").splitlines() if l.strip()],
        "homepage": entry.get("Homepage", ""),
        "source": f"{archive}: {qt_dsc.name}, {os.path.relpath(entry['dir'], qt_source)}",
    }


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
        parts = [qt_part(entry, qt_source, qt_dsc, archive, qt_meta, add_licence_file)
                 for entry in attributions if compiled_in(entry, files)]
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
    listing["standard_texts"] = standard_texts(listing, qt_source)
    return listing


def standard_texts(listing, qt_source):
    """The texts, from Qt's source, of the licences the listing's expressions name."""
    ids = {"GPL-3.0-only"}
    for c, _ in all_parts(listing):
        ids.update(i.replace("-or-later", "-only") for i in spdx_ids(c["license"]))
    texts = qt_source / "LICENSES"
    return {i: read_text(texts / f"{i}.txt") for i in sorted(ids) if (texts / f"{i}.txt").is_file()}


# ---- the browser build ------------------------------------------------------------------------
#
# Everything is linked into one WebAssembly program, so the list is read off that link: the
# linker's --trace names each object and archive member that went in (packaging/web/
# record_link.sh keeps what it prints). Each is traced to what it was compiled from: Qt's through
# Qt's build (ninja's records) and the licence headers of those sources; Emscripten's C and C++
# runtime, which Debian's emscripten package built, through that package's sources and its
# machine-readable copyright file; the program's own objects through its build, down to the
# files its resources embed.

WEB_NOTICES, WEB_SBOM, WEB_TERMS = "THIRD-PARTY-NOTICES.txt", "fudena.cdx.json", "LICENSE.txt"
WEB_GPL, WEB_OFL = "LICENSES/GPL-3.0-only.txt", "LICENSES/OFL-1.1.txt"
WEB_OUTPUTS = (WEB_NOTICES, WEB_SBOM, WEB_TERMS, WEB_GPL, WEB_OFL)


def cmake_cache(build):
    values = {}
    for line in read_text(Path(build) / "CMakeCache.txt").splitlines():
        m = re.match(r"([A-Za-z_][\w.+-]*):[A-Z]+=(.*)$", line)
        if m:
            values[m.group(1)] = m.group(2)
    return values


def link_inputs(trace, build):
    """(real path, archive member or None) of each input of the link, as --trace lists them."""
    out = []
    for line in read_text(trace).splitlines():
        line = line.strip()
        if not line:
            continue
        m = re.fullmatch(r"(.+)\(([^()/]+)\)", line)
        path, member = (m.group(1), m.group(2)) if m else (line, None)
        path = os.path.realpath(os.path.join(build, path))
        if not os.path.isfile(path):
            sys.exit(f"notices.py: {trace} names {line}, which is no file the link read")
        out.append((path, member))
    if not out:
        sys.exit(f"notices.py: {trace} lists no input: was the program linked with --trace?")
    return out


def debian_version(package):
    """The installed version of a Debian package, its source package and that one's version."""
    out = subprocess.run(["dpkg-query", "-W", "-f=${Version}\t${source:Package}\t${source:Version}",
                          package], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"notices.py: Debian's {package} is not installed")
    return out.stdout.split("\t")


def under(path, folder):
    return path.startswith(str(folder).rstrip(os.sep) + os.sep)


class NinjaGraph:
    """A build folder's statements, and ninja's record of what each object was compiled from."""

    def __init__(self, folder):
        self.folder = Path(os.path.realpath(folder))
        self.made_by = {}  # real path of an output -> (rule, explicit inputs, implicit inputs)
        text = read_text(self.folder / "build.ninja").replace("$\n", "")
        for line in text.splitlines():
            if not line.startswith("build "):
                continue
            line = line[len("build "):].replace("$$", "\0dollar").replace("$ ", "\0space")
            head, _, tail = line.replace("$:", "\0colon").partition(": ")
            explicit, _, implicit = tail.split(" || ")[0].partition(" | ")
            words = explicit.split()
            if not words:
                continue
            paths = lambda ws: [self.path(w) for w in ws if "${" not in w and w != "|"]
            for o in paths(head.split()):
                self.made_by[o] = (words[0], paths(words[1:]), paths(implicit.split()))
        self.deps = {self.path(o): files for o, files in compiled_files(self.folder).items()}

    def path(self, p):
        p = p.replace("\0space", " ").replace("\0colon", ":").replace("\0dollar", "$")
        return os.path.realpath(os.path.join(self.folder, p))

    def target_of(self, output):
        """The CMake target whose rule made OUTPUT: Gui, of CXX_COMPILER__Gui_Release."""
        rule = self.made_by[output][0]
        m = re.fullmatch(r"[A-Z_]+?__(.+)_[A-Za-z]+", rule)
        return m.group(1) if m else rule

    def archive(self, name):
        """The statement that made the static library NAME, and the objects it holds."""
        found = [o for o, (rule, _, _) in self.made_by.items()
                 if os.path.basename(o) == name and "STATIC_LIBRARY_LINKER" in rule]
        if len(found) != 1:
            sys.exit(f"notices.py: {name} is made by {len(found)} statements in {self.folder}")
        return found[0], self.made_by[found[0]][1]

    def content_of(self, output):
        """What an object or a library was made from: for an object, ninja's record of the files
        it was compiled from; for what else the build made (a library, a resource's generated
        source), what that was made from; down to files the build did not make. The tools a
        statement ran are no part of it."""
        todo, seen, out = [output], set(), set()
        while todo:
            f = todo.pop()
            if f in seen:
                continue
            seen.add(f)
            if f in self.deps and under(f, self.folder):
                todo += self.deps[f]
            elif f in self.made_by and under(f, self.folder):
                _, explicit, implicit = self.made_by[f]
                todo += [i for i in explicit + implicit
                         if os.path.isdir(i) or not os.access(i, os.X_OK)]
            else:
                out.add(f)
        return out

    def translation_unit(self, obj):
        inputs = self.made_by.get(obj, ("", [], []))[1]
        return inputs[0] if inputs else None


def spdx_header(path):
    """The SPDX-License-Identifier a source file states near its top, or None."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            head = "".join(next(f, "") for _ in range(40))
    except OSError:
        return None
    m = re.search(r"SPDX-License-Identifier:\s*(.+?)\s*(?:\*/|-->)?\s*$", head, re.M)
    return m.group(1) if m else None


def without_alternative(expression, ref):
    """The expression less one alternative of its top level: what remains of
    "LicenseRef-Qt-Commercial OR GPL-3.0-only" for one who holds no commercial licence."""
    terms = [t.strip() for t in re.split(r"\s+OR\s+", expression)]
    if "(" in expression or ref not in terms or len(terms) == 1:
        return expression
    return " OR ".join(t for t in terms if t != ref)


def all_of(expressions):
    """One SPDX expression that takes each of EXPRESSIONS: A AND (B OR C)."""
    unique = sorted(set(expressions))
    if len(unique) == 1:
        return unique[0]
    return " AND ".join(f"({e})" if re.search(r"\sOR\s", e) else e for e in unique)


# ---- Debian's machine-readable copyright files ----

class Dep5:
    def __init__(self, path):
        self.header, self.files, self.licences = None, [], {}
        for block in re.split(r"\n\s*\n", read_text(path).strip()):
            fields = self.fields(block)
            if self.header is None and "Format" in fields:
                self.header = block
            elif "Files" in fields:
                patterns = [re.escape(p).replace(r"\*", ".*").replace(r"\?", ".")
                            for p in fields["Files"].split()]
                self.files.append((patterns, fields, block))
            elif "License" in fields:
                self.licences[fields["License"].splitlines()[0].strip()] = block

    @staticmethod
    def fields(block):
        fields, key = {}, None
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and key:
                fields[key] += "\n" + line.strip()
            elif ":" in line and not line.startswith("#"):
                key, _, value = line.partition(":")
                fields[key] = value.strip()
        return fields

    def paragraph(self, file):
        """The last Files paragraph one of whose patterns matches FILE, as the format says."""
        found = None
        for patterns, fields, block in self.files:
            if any(re.fullmatch(p, file) for p in patterns):
                found = (fields, block)
        return found

    def text_for(self, blocks):
        """The header, BLOCKS, and the stand-alone licence paragraphs they name."""
        named = [line[len("License:"):].strip() for b in blocks for line in b.splitlines()
                 if line.startswith("License:")]
        words = {w for line in named for w in re.split(r"\s+|\(|\)", line)}
        licences = [self.licences[k] for k in sorted(self.licences)
                    if k in words or any(k in line for line in named)]
        return "\n\n".join([self.header] + list(blocks) + licences)


# Debian's short licence names as SPDX has them. A name Debian qualifies with "~" is a variant of
# its own: it stays a reference, whose text is the copyright file's.
DEBIAN_IDS = {
    "Expat": "MIT", "public-domain": "LicenseRef-public-domain", "BSD-2-clause": "BSD-2-Clause",
    "BSD-3-clause": "BSD-3-Clause", "NCSA~Mozilla": "NCSA", "NCSA~LLVM": "NCSA",
    "GPL-2+": "GPL-2.0-or-later", "GPL-3+": "GPL-3.0-or-later", "LGPL-2.1+": "LGPL-2.1-or-later",
    "SIL-1.1": "OFL-1.1",
}


def debian_licence(name):
    """An SPDX expression of a Debian copyright file's License line."""
    name = re.sub(r"(?i)apache-2\.0 with llvm exception", "Apache-2.0 WITH LLVM-exception", name)
    out = []
    for word in re.split(r"(\s+|\(|\))", name.strip()):
        if word.lower() in ("and", "or", "with"):
            out.append(word.upper())
        elif word.strip() and word not in ("(", ")", "LLVM-exception", "Apache-2.0"):
            spdx_id = DEBIAN_IDS.get(word, word)
            if "~" in spdx_id:
                spdx_id = "LicenseRef-Debian-" + re.sub(r"[^A-Za-z0-9.-]+", "-", spdx_id)
            out.append(spdx_id)
        else:
            out.append(word)
    return re.sub(r"\s+", " ", "".join(out)).strip()


def debian_licence_text(block):
    """A stand-alone License paragraph of a copyright file as plain text."""
    return "\n".join("" if l.strip() == "." else l[1:] if l.startswith(" ") else l
                     for l in block.splitlines()[1:])


def opentype_names(path):
    """The English names of an OpenType font's name table, by name ID."""
    import struct
    data = Path(path).read_bytes()
    for i in range(struct.unpack(">H", data[4:6])[0]):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        if tag == b"name":
            break
    else:
        sys.exit(f"notices.py: {path} has no name table")
    _, count, strings = struct.unpack(">HHH", data[offset:offset + 6])
    names = {}
    for i in range(count):
        platform, _, language, name_id, length, start = struct.unpack(
            ">HHHHHH", data[offset + 6 + 12 * i:offset + 18 + 12 * i])
        if platform == 3 and language == 0x409:
            at = offset + strings + start
            names[name_id] = data[at:at + length].decode("utf-16-be")
    return names


# ---- the web list ----

class WebList:
    def __init__(self, args):
        self.args = args
        self.bundle, self.top = Path(args.bundle), Path(args.top)
        self.build = Path(os.path.realpath(args.build))
        self.meta = json.loads(read_text(args.meta))
        self.cache = cmake_cache(self.build)
        self.version = self.cache.get("CMAKE_PROJECT_VERSION")
        if not self.version:
            sys.exit(f"notices.py: {self.build}/CMakeCache.txt names no project version")
        self.archive = f"fudena-{self.version}-web-source.tar"
        self.qt_source = Path(args.qt_source)
        self.qt_prefix = Path(os.path.realpath(args.qt_prefix))
        self.dscs = {}
        for dsc in sorted(Path(args.debian_sources).glob("*.dsc")):
            self.dscs[Dep5.fields(read_text(dsc))["Source"]] = str(dsc)
        self.licence_files = {}
        self.components = []
        self.shipped = sorted(f for f in (p.relative_to(self.bundle).as_posix()
                                          for p in self.bundle.rglob("*") if p.is_file())
                              if f not in WEB_OUTPUTS)
        wasm = [f for f in self.shipped if f.endswith(".wasm")]
        if len(wasm) != 1:
            sys.exit(f"notices.py: {self.bundle} holds {len(wasm)} .wasm files, not one")
        self.wasm, self.js = wasm[0], wasm[0].removesuffix(".wasm") + ".js"
        if self.js not in self.shipped:
            sys.exit(f"notices.py: {self.bundle} holds no {self.js} beside {self.wasm}")

    def add_licence_file(self, path, label, text=None):
        text = (text if text is not None else read_text(path)).strip("\n")
        self.licence_files.setdefault(hashlib.sha256(text.encode()).hexdigest(), (label, text))

    def in_archive(self, source, version, what):
        """The source package of something compiled into the program, which the corresponding
        source must hold: fetched, at the version the program was built with."""
        dsc = self.dscs.get(source)
        if not dsc or Dep5.fields(read_text(dsc)).get("Version") != version:
            sys.exit(f"notices.py: {what} is compiled into the program, but "
                     f"{self.args.debian_sources} holds no {source} {version} "
                     f"(apt-get source --download-only {source}={version})")
        return f"{self.archive}: {', '.join(dsc_files(Path(dsc)))}"

    def sort_inputs(self):
        """The link's inputs by where they came from: Qt's modules, Emscripten's libraries, the
        libraries built here, the program's own objects."""
        qt_build, self.own_build = NinjaGraph(self.args.qt_build), NinjaGraph(self.build)
        emscripten_libs = os.path.realpath(self.meta["emscripten"]["libraries_folder"])
        static = {lib["archive"] for lib in self.meta["static"]}
        modules, emscripten, libraries, own = {}, {}, {}, set()
        for path, member in link_inputs(self.args.link_trace, self.build):
            if under(path, self.qt_prefix):
                rel = os.path.relpath(path, self.qt_prefix)
                if member is not None:
                    made, objects = qt_build.archive(os.path.basename(path))
                    target = qt_build.target_of(made)
                    chosen = [o for o in objects if os.path.basename(o) == member]
                else:
                    m = re.search(r"objects-[^/]+/([^/]+)/(.+)$", rel)
                    suffix = m and f"/CMakeFiles/{m.group(1)}.dir/{m.group(2)}"
                    chosen = [o for o in qt_build.made_by if suffix and o.endswith(suffix)]
                    target = qt_build.target_of(chosen[0]) if len(chosen) == 1 else None
                if not chosen or target is None:
                    sys.exit(f"notices.py: Qt's build made no single object for {rel} "
                             f"{member or ''}")
                module = re.sub(r"_(resources_\d+|init)$", "", target)
                if module not in self.meta["qt"]["modules"]:
                    sys.exit(f"notices.py: no Qt module is known for the target {module} ({rel})")
                modules.setdefault(self.meta["qt"]["modules"][module], set()).update(chosen)
            elif under(path, emscripten_libs):
                name = os.path.basename(path)
                family = re.sub(r"-.*", "", name.removesuffix(".a").removesuffix(".o"))
                family = family.removeprefix("lib") if name.endswith(".a") else "crt"
                emscripten.setdefault(family, set()).add(member or name)
            elif os.path.basename(path) in static:
                libraries.setdefault(os.path.basename(path), set()).add(member)
            elif under(path, self.build):
                own.add(path)
            else:
                sys.exit(f"notices.py: nothing is known of {path}, which the link read")
        return qt_build, modules, emscripten, libraries, own

    def qt_modules(self, qt_build, modules):
        """Each Qt module linked in: its licence as its sources' headers state it, less the
        commercial alternative, and the bundled third-party parts it was compiled from."""
        qt_meta = self.meta["qt"]
        qt_version, qt_dsc = dsc_version(self.dscs, "qt6-base")
        attributions = qt_attributions(self.qt_source)
        for module_id in sorted(modules, key=qt_meta["order"].index):
            objects = sorted(modules[module_id])
            files = sorted({f for o in objects for f in qt_build.content_of(o)})
            entries = [e for e in attributions if compiled_in(e, files)]
            covered = [c for e in entries for c in e["covers"]]
            headers = {}
            for o in objects:
                unit = qt_build.translation_unit(o)
                if not unit or not under(unit, os.path.realpath(self.qt_source)):
                    continue  # made by the build: moc's and rcc's output
                if any(unit == c or under(unit, c) for c in covered):
                    continue  # a bundled part's, which the part's licence covers
                expression = spdx_header(unit)
                if expression:
                    headers[expression] = headers.get(expression, 0) + 1
            if not headers:
                sys.exit(f"notices.py: no source of {module_id} states its licence")
            offered = {without_alternative(spdx(e), qt_meta["not_ours"]) for e in headers}
            if qt_meta["not_ours"] in offered:
                sys.exit(f"notices.py: sources of {module_id} are under "
                         f"{qt_meta['not_ours']} alone")
            self.components.append({
                "id": module_id,
                "name": qt_meta["names"][module_id],
                "version": upstream(qt_version),
                "license": all_of(offered),
                "headers": {k: headers[k] for k in sorted(headers)},
                "copyright": qt_meta["copyright"],
                "homepage": qt_meta["homepage"],
                "source": f"{self.archive}: {', '.join(dsc_files(qt_dsc))}, with our build script",
                "files": [self.wasm],
                "contains": sorted((qt_part(e, self.qt_source, qt_dsc, self.archive, qt_meta,
                                            self.add_licence_file) for e in entries),
                                   key=lambda p: p["id"]),
            })

    def qt_files(self):
        """Qt's files beside the program: as Qt installs them (its loader script, its logo), or
        made from its page template as Qt's build makes the page."""
        qt_meta = self.meta["qt"]
        known = qt_meta["files"] + qt_meta["templates"]

        def belongs(f, module_id, qt_file):
            found = [c for c in self.components if c["id"] == module_id]
            if not found:
                sys.exit(f"notices.py: {f} is made from Qt's {qt_file}, whose module is not linked")
            expression = spdx_header(self.qt_prefix / qt_file)
            if expression and expression not in found[0]["headers"]:
                sys.exit(f"notices.py: {qt_file} states {expression}, unlike {module_id}'s sources")
            found[0]["files"].append(f)

        app = self.wasm.removesuffix(".wasm").rsplit("/", 1)[-1].encode()
        for f in self.shipped:
            data = (self.bundle / f).read_bytes()
            for module_id, qt_file in known:
                if (self.qt_prefix / qt_file).is_file():
                    made = (self.qt_prefix / qt_file).read_bytes()
                    if [module_id, qt_file] in qt_meta["templates"]:
                        made = made.replace(b"@APPNAME@", app)
                    if data == made:
                        belongs(f, module_id, qt_file)

    def emscripten(self, families):
        """Emscripten's C and C++ runtime and its JavaScript runtime, as Debian's emscripten
        package built them: each library's licence and copyright from that package's copyright
        file, for the sources of the members linked in."""
        em = self.meta["emscripten"]
        package, root = em["package"], Path(em["sources_folder"])
        version, source, source_version = debian_version(package)
        dep5 = Dep5(f"/usr/share/doc/{package}/copyright")
        where = self.in_archive(source, source_version, f"Debian's {package}")
        used = {}

        def terms_of(sources):
            licences, copyrights = set(), set()
            for rel in sorted(sources):
                found = dep5.paragraph(rel)
                if not found:
                    sys.exit(f"notices.py: Debian's copyright file of {package} does not "
                             f"cover {rel}")
                fields, block = found
                used[block] = True
                licences.add(debian_licence(fields["License"].splitlines()[0]))
                copyrights.update(l.strip() for l in fields.get("Copyright", "").splitlines())
            return all_of(licences), sorted(c for c in copyrights if c)

        order = list(em["libraries"])
        for family in sorted(families, key=lambda f: order.index(f) if f in order else len(order)):
            info = em["libraries"].get(family)
            if not info:
                sys.exit(f"notices.py: no component is known for Emscripten's lib{family}")
            by_stem = {}
            for folder in info["sources"]:
                base = root / folder
                for p in [base] if base.is_file() else sorted(base.rglob("*")):
                    if p.is_file() and p.suffix in (".c", ".cpp", ".cc", ".S", ".s"):
                        by_stem.setdefault(p.stem, set()).add(p.relative_to(root).as_posix())
            sources = set()
            for member in sorted(families[family]):
                found = by_stem.get(member.removesuffix(".o"))
                if not found:
                    sys.exit(f"notices.py: no source of {member} (lib{family}) in " +
                             ", ".join(str(root / f) for f in info["sources"]))
                sources |= found
            licence, copyrights = terms_of(sources)
            self.components.append({
                "id": f"emscripten-{family}", "name": info["name"], "version": version,
                "license": licence, "copyright": copyrights, "homepage": info["homepage"],
                "source": where, "files": [self.wasm],
            })
        js = em["javascript"]
        patterns = js["sources"] + [p for lib, ps in js["with"].items() if lib in families
                                    for p in ps]
        licence, copyrights = terms_of({p.relative_to(root).as_posix() for pattern in patterns
                                        for p in root.glob(pattern)})
        self.components.append({
            "id": "emscripten-javascript", "name": js["name"], "version": version,
            "license": licence, "copyright": copyrights, "homepage": js["homepage"],
            "source": where, "files": [self.js],
        })
        self.add_licence_file(None, f"Emscripten's runtime (Debian's copyright file of {package} "
                                    f"{version}: the paragraphs of the files compiled in)",
                              dep5.text_for(used))

    def libraries(self, archives):
        """Libraries built here from Debian's source packages and linked in."""
        for lib in self.meta["static"]:
            if lib["archive"] not in archives:
                continue
            version, dsc = dsc_version(self.dscs, lib["source_package"])
            src = dsc.parent / f"{lib['source_package']}-{upstream(version)}"
            copyright_lines = []
            for lf in lib["license_files"]:
                self.add_licence_file(src / lf, f"{lib['name']} ({lf})")
                for line in read_text(src / lf).splitlines():
                    if re.search(r"copyright\s*\(c\)", line, re.I):
                        copyright_lines.append(re.sub(r"<br>$", "", line.strip(" -*")).strip())
            self.components.append({
                "id": lib["source_package"], "name": lib["name"], "version": upstream(version),
                "license": spdx(lib["license"]), "copyright": sorted(set(copyright_lines)),
                "homepage": lib["homepage"],
                "source": f"{self.archive}: {', '.join(dsc_files(dsc))}, with our build script",
                "statement": lib.get("statement", ""), "files": [self.wasm],
            })

    def embedded(self, objects):
        """What the program's own objects hold from outside the repository and the builds: the
        files its resources embed, each as a Debian package ships it."""
        by_package = {}
        for o in sorted(objects):
            for f in sorted(self.own_build.content_of(o)):
                if under(f, os.path.realpath(self.top)) or under(f, self.build) or \
                        under(f, self.qt_prefix) or "/include/" in f or f.endswith((".h", ".hpp")):
                    continue
                by_package.setdefault(debian_package_of(f), []).append(f)
        for package, version, source, source_version in sorted(by_package):
            info = self.meta["debian"].get(package)
            if not info:
                sys.exit(f"notices.py: no licence is known for Debian's {package}, whose files "
                         "the program embeds")
            self.add_licence_file(f"/usr/share/doc/{package}/copyright", f"{info['name']} "
                                  f"(Debian's copyright file of {package} {version})")
            self.components.append({
                "id": package, "name": info["name"], "version": version,
                "license": spdx(info["license"]), "copyright": info["copyright"],
                "homepage": info["homepage"],
                "source": self.in_archive(source, source_version, f"Debian's {package}"),
                "files": [self.wasm],
            })

    def font(self):
        """The page's font: a face of a Debian font package, cut down to what the program shows."""
        info = self.meta["font"]
        f = self.args.font
        if f not in self.shipped:
            sys.exit(f"notices.py: --font {f} is not in {self.bundle}")
        names = opentype_names(self.bundle / f)
        package, version, source, source_version = debian_package_of(info["origin"])
        self.ofl = debian_licence_text(Dep5(f"/usr/share/doc/{package}/copyright")
                                       .licences[info["debian_license"]])
        self.add_licence_file(None, f"{names[1]} (the SIL Open Font License 1.1)", self.ofl)
        self.components.append({
            "id": "font",
            "name": f"{names[1]}, the characters Fudena shows",
            "version": f"{names[5].split(';')[0].removeprefix('Version ')} ({package} {version})",
            "license": debian_licence(info["debian_license"]),
            "copyright": [names[n] for n in (0, 7) if n in names],
            "homepage": info["homepage"],
            "source": f"{info['origin']} of Debian's {package} {version} (apt-get source "
                      f"{source}={source_version}), cut down by packaging/web/subset_font.py",
            "files": [f],
            "type": "data",
        })

    def listing(self):
        qt_build, modules, emscripten, libraries, own_objects = self.sort_inputs()
        self.qt_modules(qt_build, modules)
        self.qt_files()
        self.emscripten(emscripten)
        self.libraries(libraries)
        self.embedded(own_objects)
        self.font()
        listed = {f for c in self.components for f in c["files"]}
        holder, site = self.cache["FUDENA_COPYRIGHT_HOLDER"], self.cache["FUDENA_SITE_URL"]
        own_code = {
            "id": "fudena-code", "name": "Fudena's own code", "version": self.version,
            "license": "MIT", "copyright": [f"Copyright (c) 2026 {holder}"], "homepage": site,
            "source": f"{self.archive}: fudena/",
            "files": [f for f in self.shipped if f not in listed or f in (self.wasm, self.js)],
        }
        self.add_licence_file(self.top / "LICENSE", "Fudena (LICENSE)")
        program = {
            "id": "fudena", "name": "Fudena for the browser", "version": self.version,
            "license": self.meta["conveyed"], "copyright": [f"Copyright (c) 2026 {holder}"],
            "homepage": site, "source": self.archive, "files": [self.wasm, self.js],
        }
        listing = {
            "artefact": "web",
            "title": "Fudena for the browser: third-party notices",
            "newline": "\n",
            "components": [program, own_code] + self.components,
            "licence_files": list(self.licence_files.values()),
            "source_archive": self.archive,
            "ofl": self.ofl,
        }
        listing["intro"] = web_intro(listing, self.wasm)
        listing["standard_texts"] = standard_texts(listing, self.qt_source)
        return listing


def web_intro(listing, wasm):
    return [
        f"This folder holds Fudena built for the web browser: one WebAssembly program ({wasm})",
        "and its JavaScript, the page, and the font. Each part is listed below with its version,",
        "its licence (as an SPDX expression), its copyright holders and its source, then the",
        "statements some licences ask for, then the licence texts, each once. Which terms cover",
        f"the folder as a whole is in {WEB_TERMS}.",
        "",
        f"The corresponding source of everything built here is in {listing['source_archive']},",
        "published beside this folder: Debian's source packages as fetched (.dsc, original and",
        "Debian tarballs), Fudena's own source with the build script, and how to build it again.",
        "",
        "For Qt the licence is what the headers of the source files compiled in state, less The",
        "Qt Company's commercial licence, which is not ours to pass on; under each module, how",
        "many of its files state which.",
    ]


def web_terms(listing):
    """The plain statement of which terms cover what, for the folder's LICENSE.txt."""
    import textwrap
    comps = listing["components"]
    program, own = comps[0], comps[1]
    gpl_only = [c["name"] for c in comps[2:] if c["license"] == program["license"]]
    font = [c for c in comps if c["id"] == "font"][0]
    qt_beside = sorted({f for c in comps[2:] if c["id"].startswith("qt-") for f in c["files"]}
                       - set(program["files"]))
    paragraphs = [
        f"{' and '.join(program['files'])} are one program: Fudena's own code linked with Qt, "
        f"libjpeg-turbo and Emscripten's C, C++ and JavaScript runtime. {WEB_NOTICES} lists "
        "every part with its licence.",
        f"- {' and '.join(gpl_only)} is licensed under the GNU General Public License version 3 "
        "only (or under a commercial licence from The Qt Company, which is not ours to pass on). "
        "So the program as a whole is conveyed to you under the GNU General Public License "
        f"version 3 ({program['license']}). Its text is {WEB_GPL}.",
        "- Fudena's own code, in the program and in those files of this folder that are "
        f"Fudena's alone, is under the MIT licence ({own['license']}), whose text is at the end. "
        "The GPL allows that: you may take Fudena's own code on the MIT terms, and the program "
        "as a whole on the GPL's.",
        f"- Every other part keeps its own licence and notices, as {WEB_NOTICES} gives them; "
        "each of those licences lets the part be conveyed within a program under the GPL "
        "version 3.",
    ]
    if qt_beside:
        paragraphs.append(f"- {', '.join(qt_beside)}: Qt's, under the terms of the Qt module "
                          "they belong to, which the notices name.")
    paragraphs += [
        f"- {font['files'][0]} is a font of its own: {font['name']}, under the SIL Open Font "
        f"License 1.1 ({WEB_OFL}). The program shows its texts in it; it is no part of the "
        "program.",
        f"- The complete corresponding source is {listing['source_archive']}, published beside "
        "this folder. It builds these files again, with the same bytes.",
        f"- {WEB_SBOM} lists every component and every file of this folder with its SHA-256.",
    ]
    title = "Fudena for the browser: which terms cover what"
    out = [title, "=" * len(title), ""]
    for p in paragraphs:
        out += textwrap.wrap(p, 96, subsequent_indent="  " if p.startswith("- ") else "")
        out.append("")
    out += ["--- Fudena's licence (LICENSE) ---", "",
            [t for label, t in listing["licence_files"] if label == "Fudena (LICENSE)"][0]]
    return "\n".join(out) + "\n"


def write_web(args, timestamp):
    listing = WebList(args).listing()
    bundle = Path(args.bundle)
    write(args.list, json.dumps(listing, indent=2, ensure_ascii=False, default=str) + "\n")
    (bundle / "LICENSES").mkdir(exist_ok=True)
    write(bundle / WEB_GPL, listing["standard_texts"]["GPL-3.0-only"].strip("\n") + "\n")
    write(bundle / WEB_OFL, listing["ofl"].strip("\n") + "\n")
    write(bundle / WEB_TERMS, web_terms(listing))
    write(bundle / WEB_NOTICES, notices_text(listing))
    listing["components"][1]["files"] += [WEB_NOTICES, WEB_TERMS]
    files = {p.relative_to(bundle).as_posix(): sha256(p) for p in bundle.rglob("*")
             if p.is_file() and p.relative_to(bundle).as_posix() != WEB_SBOM}
    write(bundle / WEB_SBOM, cyclonedx(listing, files, timestamp, "web"))


# ---- what is made from the list ---------------------------------------------------------------

def all_parts(listing):
    for c in listing["components"]:
        yield c, None
        for p in c.get("contains", []):
            yield p, c


WINDOWS_INTRO = [
    "This folder holds Fudena and the software it runs with. Each part is listed below with its",
    "version, its licence (as an SPDX expression) and its copyright holders, then the",
    "statements some licences ask for, then the licence texts, each once.",
    "",
    "The corresponding source of everything built here is in {source_archive},",
    "published beside this program: Debian's source packages as fetched (.dsc, original and",
    "Debian tarballs), our build script and toolchain file, and Fudena's own source.",
    "Qt is used under the GNU Lesser General Public License version 3; you may replace its",
    "libraries (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll and the plugins) with your own builds.",
]


def notices_text(listing):
    out = []
    w = out.append
    title = listing.get("title", "Fudena for Windows: third-party notices")
    w(title)
    w("=" * (len(title) + 1))
    w("")
    for line in listing.get("intro", WINDOWS_INTRO):
        w(line.format(source_archive=listing["source_archive"]))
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
        for expression, count in c.get("headers", {}).items():
            w(f"{indent}  {count} of its source files compiled in state: {expression}")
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
    newline = listing.get("newline", "\r\n")
    return newline.join(out) + newline


def cyclonedx(listing, files, timestamp, name):
    """A CycloneDX 1.5 document: the components with their licences and versions, each shipped
    file with its SHA-256."""
    def comp(c, ref):
        d = {
            "type": c.get("type") or ("application" if c["id"] == "fudena" else "library"),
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
    b = sub.add_parser("web")
    for opt in ("bundle", "build", "link-trace", "qt-source", "qt-build", "qt-prefix",
                "debian-sources", "font", "list"):
        b.add_argument("--" + opt, required=True)
    here = Path(__file__).resolve().parent
    b.add_argument("--top", default=str(here.parent))
    b.add_argument("--meta", default=str(here / "web" / "thirdparty.json"))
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

    if args.what == "web":
        write_web(args, timestamp)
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
