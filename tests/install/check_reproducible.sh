#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT
# The same bytes from every build of one commit: the Debian package made from this build folder,
# and again from a copy of the source in another folder, configured and built afresh (later, as
# scripts/run.sh builds it), must be the same file, and so must their SBOMs. On a difference
# diffoscope says where it lies.
# Usage: check_reproducible.sh BUILD-DIR PACKAGE-VERSION
set -uo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$1
package_version=$2
# The date every build of this commit takes.
# shellcheck source=scripts/reproducible.sh
. "$top/scripts/reproducible.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/fudena-again.XXXXXX")
trap 'rm -rf "$work"' EXIT
deb=fudena_${package_version}_$(dpkg --print-architecture).deb

if ! (cd "$build" && cpack -G DEB -B "$work/first") >"$work/first.log" 2>&1; then
  cat "$work/first.log"
  echo "FAIL: cpack in $build"
  exit 1
fi

mkdir "$work/src"
(cd "$top" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) |
  tar xf - -C "$work/src"
if ! { bash "$work/src/scripts/setup.sh" run "$work/src/build-run" &&
  (cd "$work/src/build-run" && cpack -G DEB -B "$work/second"); } >"$work/second.log" 2>&1; then
  cat "$work/second.log"
  echo "FAIL: building again in $work/src"
  exit 1
fi

failures=0
for file in "$deb" "$deb.cdx.json"; do
  if cmp -s "$work/first/$file" "$work/second/$file"; then
    echo "same bytes: $(sha256sum "$work/first/$file" | cut -c1-64)  $file"
  else
    failures=$((failures + 1))
    echo "FAIL: $file differs between the build in $build and the one in another folder:"
    diffoscope --text - --max-report-size 200000 "$work/first/$file" "$work/second/$file" |
      head -n 300
  fi
done
((failures == 0)) || exit 1
echo "both builds gave the same package and SBOM"
