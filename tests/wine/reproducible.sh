#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT
# The same bytes from every build of one commit: the Windows files packed again, later, from a
# copy of this source in another folder and with the same dependency cache, then compared with
# build-win's byte for byte. On a difference diffoscope says where it lies.
# Usage: tests/wine/reproducible.sh BUILD-WIN-DIR CACHE-DIR
set -uo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:?usage: tests/wine/reproducible.sh build-win-dir cache-dir}" && pwd)
cache=${2:?usage: tests/wine/reproducible.sh build-win-dir cache-dir}
: "${SOURCE_DATE_EPOCH:?scripts/windows.sh sets it}"
# shellcheck source=/dev/null
. "$build/packaging/windows/names.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/fudena-again.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
if git -C "$top" rev-parse --git-dir >/dev/null 2>&1; then
  (cd "$top" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -)
else
  tar -C "$top" --exclude='./build*' -cf - .
fi | tar xf - -C "$work/src"

echo "reproducible: packing again in $work"
if ! env -u FUDENA_SIGN_PFX -u FUDENA_SIGN_PASSWORD FUDENA_WIN_CACHE="$cache" \
  FUDENA_WIN_PACKAGE_DIR="$work/out" bash "$work/src/scripts/windows.sh" package >"$work/package.log" 2>&1; then
  cat "$work/package.log"
  echo "reproducible: FAILED: the second packing failed"
  exit 1
fi

failures=0
for file in stage/fudena/fudena.exe "$zip_name" "$setup_name" "$msi_name" "$zip_name.cdx.json" \
  "$setup_name.cdx.json" "$msi_name.cdx.json" "stage/fudena/$notices_name" "stage/fudena/$sbom_name" "$source_name"; do
  first=$build/$file second=$work/out/$file
  if cmp -s "$first" "$second"; then
    echo "same bytes: $(sha256sum "$first" | cut -c1-64)  $file"
  else
    failures=$((failures + 1))
    echo "reproducible: FAILED: $file differs between $first and $second:"
    diffoscope --text - --max-report-size 200000 "$first" "$second" | head -n 300
  fi
done
if ((failures)); then
  echo "reproducible: $failures file(s) differ"
  exit 1
fi
echo "reproducible: every file the same in both builds"
