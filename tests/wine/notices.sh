#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT
# What the Windows files say of what they hold: the notices and the SBOM in the folder and in the
# zip (the installer installs the folder's files, which its own test compares), every shipped
# library named in the notices with the sentences its licence asks for and each licence's text,
# every SBOM valid against the published CycloneDX schema with the SHA-256 of each file as it is,
# and the corresponding source beside them with each source package the notices name.
# Usage: tests/wine/notices.sh BUILD-WIN-DIR
set -uo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:?usage: tests/wine/notices.sh build-win-dir}" && pwd)
# shellcheck source=/dev/null
. "$build/packaging/windows/names.sh"
stage=$build/stage/fudena
notices=$stage/$notices_name
sbom=$stage/$sbom_name
failures=0
fail() { echo "notices: FAILED: $*"; failures=$((failures + 1)); }

for file in "$notices_name" "$sbom_name"; do
  [ -f "$stage/$file" ] || fail "the folder holds no $file (it holds: $(ls "$stage"))"
  unzip -l "$build/$zip_name" "fudena/$file" >/dev/null 2>&1 || fail "the zip holds no fudena/$file"
done

# Every library and plugin shipped is named, as is every licence and statement it needs.
while IFS= read -r dll; do
  grep '^ *In: ' "$notices" | grep -qF "$dll" || fail "the notices do not name $dll"
done < <(cd "$stage" && find . -name '*.dll' | sed 's|^\./||' | sort)
for text in "This software is based in part on the work of the Independent JPEG Group." \
  "Portions of this software are copyright © 2022 The FreeType Project (www.freetype.org)." \
  "GNU LESSER GENERAL PUBLIC LICENSE" "GNU GENERAL PUBLIC LICENSE" \
  "GCC RUNTIME LIBRARY EXCEPTION" "The FreeType Project LICENSE" \
  "The Independent JPEG Group's JPEG software" "zlib License" "Redistribution and use in source and binary forms" \
  "Permission is hereby granted, free of charge" "FreeType 2" "PCRE2" "libpng" "double-conversion" \
  "$source_name"; do
  grep -qiF "$text" "$notices" || fail "the notices lack \"$text\""
done

# The SBOMs: valid, and the hash of each file is the file's.
bash "$top/tests/sbom/validate.sh" "$sbom" "$build/$zip_name.cdx.json" "$build/$setup_name.cdx.json" \
  "$build/$msi_name.cdx.json" ||
  fail "an SBOM is not valid CycloneDX 1.5"
python3 "$top/tests/sbom/check_hashes.py" "$sbom" "$stage" ||
  fail "the SBOM's files and hashes are not the folder's"
# What the MSI installs: the folder's files and its mark, as msiextract unpacks them.
unpacked=$(mktemp -d)
if msiextract -C "$unpacked" "$build/$msi_name" >/dev/null; then
  msi_folder=$unpacked/Fudena
  for file in "$notices_name" "$sbom_name"; do
    cmp -s "$msi_folder/$file" "$stage/$file" || fail "the MSI installs no $file, or another one"
  done
  # The SBOM inside lists the files but itself; the one beside lists the same and the mark.
  rm -f "$msi_folder/$sbom_name"
  python3 "$top/tests/sbom/check_hashes.py" "$build/$msi_name.cdx.json" "$msi_folder" ||
    fail "the MSI's SBOM does not list what the MSI installs"
else
  fail "msiextract cannot unpack $msi_name"
fi
rm -rf "$unpacked"

# The corresponding source holds each source package the notices name, and Fudena's own.
[ -f "$build/$source_name" ] || fail "no $source_name beside the zip"
contents=$(tar tf "$build/$source_name" 2>/dev/null)
for dsc in $(grep -o '[a-z0-9.+-]*_[A-Za-z0-9.:+~-]*\.dsc' "$notices" | sort -u); do
  grep -q "/debian-sources/$dsc\$" <<<"$contents" || fail "$source_name lacks $dsc"
done
for file in fudena/scripts/windows.sh fudena/cmake/mingw-w64-x86_64.cmake fudena/CMakeLists.txt \
  BUILDING.txt; do
  grep -q "^fudena-$version-source/$file\$" <<<"$contents" || fail "$source_name lacks $file"
done

if ((failures)); then
  echo "notices: $failures check(s) failed"
  exit 1
fi
echo "notices: the notices, the SBOMs and the source archive say what the Windows files hold"
