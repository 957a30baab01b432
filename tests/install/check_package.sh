#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# Builds the Debian package from the build folder with CPack and checks it: the control fields,
# the file list, the copyright file, the SBOM beside it, the program's hardening as hardening-check finds it, and
# lintian, which may warn but must report no error and no hardening tag.
# Usage: check_package.sh BUILD-DIR APP-ID VERSION PACKAGE-VERSION
# (VERSION as the program prints it; PACKAGE-VERSION as the package carries it, three numbers at
# least)
set -uo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$1
id=$2
version=$3
package_version=$4
out=$(mktemp -d)
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
  rm -rf "$out"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! (cd "$build" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
arch=$(dpkg --print-architecture)
deb=$out/fudena_${package_version}_$arch.deb
if [ ! -f "$deb" ]; then
  ls -l "$out"
  echo "FAIL: no $deb"
  exit 1
fi

echo "control:"
dpkg-deb -f "$deb" | sed 's/^/  /'
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = fudena ] || fail "Package is \"$(field Package)\""
[ "$(field Version)" = "$package_version" ] || fail "Version is \"$(field Version)\""
[ "$(field Section)" = graphics ] || fail "Section is \"$(field Section)\""
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is \"$(field Architecture)\""
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
# The libraries' packages as dpkg-shlibdeps finds them, the X11 platform plugin Qt loads at run
# time, the Japanese font, and Qt's translations for its own dialogs.
depends=$(field Depends)
for package in libc6 libstdc++6 libjpeg62-turbo libqt6core6 libqt6gui6 libqt6widgets6 \
  qt6-qpa-plugins fonts-ipafont-gothic qt6-translations-l10n; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

echo "files:"
dpkg-deb -c "$deb" | sed 's/^/  /'
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
expected=$(
  {
    echo ./usr/bin/fudena
    echo "./usr/share/applications/$id.desktop"
    echo "./usr/share/metainfo/$id.metainfo.xml"
    for size in 16 22 24 32 48 64 128 256; do
      echo "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
    echo "./usr/share/icons/hicolor/scalable/apps/$id.svg"
    echo ./usr/share/fudena/readme.txt
    echo ./usr/share/doc/fudena/readme.txt
    echo ./usr/share/doc/fudena/copyright
    echo ./usr/share/doc/fudena/changelog.gz
    echo ./usr/share/man/man1/fudena.1.gz
  } | sort
)
[ "$files" = "$expected" ] ||
  fail "the file list differs from the expected one:"$'\n'"$(diff <(echo "$expected") <(echo "$files"))"

mkdir "$out/tree"
dpkg-deb -x "$deb" "$out/tree"
[ "$(readlink -f "$out/tree/usr/share/doc/fudena/readme.txt")" = \
  "$(readlink -f "$out/tree/usr/share/fudena/readme.txt")" ] ||
  fail "share/doc/fudena/readme.txt does not lead to share/fudena/readme.txt"
copyright=$out/tree/usr/share/doc/fudena/copyright
grep -q '^License: MIT$' "$copyright" || fail "the copyright file does not name the MIT licence"
grep -q 'Permission is hereby granted' "$copyright" || fail "the copyright file lacks the licence text"

# Beside the package, its SBOM: valid against the published schema, every file with its hash.
sbom=$deb.cdx.json
if [ -f "$sbom" ]; then
  bash "$top/tests/sbom/validate.sh" "$sbom" || fail "the package's SBOM is not valid CycloneDX 1.5"
  python3 "$top/tests/sbom/check_hashes.py" "$sbom" "$out/tree" ||
    fail "the package's SBOM does not list its files as they are"
else
  fail "no SBOM beside the package (looked for $sbom; there are: $(ls "$out"))"
fi

# The changelog is written by hand: its newest entry must be this version's. The manual page and
# the metainfo's newest release name the version too.
newest=$(gzip -dc "$out/tree/usr/share/doc/fudena/changelog.gz" | head -n1)
[[ $newest == "fudena ($package_version) "* ]] ||
  fail "the changelog's newest entry is not $package_version: \"$newest\""
header=$(gzip -dc "$out/tree/usr/share/man/man1/fudena.1.gz" | head -n1)
[[ $header == ".TH FUDENA 1 \""*"\" \"Fudena $version\" "* ]] ||
  fail "the manual page's header does not name Fudena $version: \"$header\""
release=$(grep -m1 '<release ' "$out/tree/usr/share/metainfo/$id.metainfo.xml")
[[ $release == *"<release version=\"$version\" "* ]] ||
  fail "the metainfo's newest release is not $version: \"$release\""

# Built with Debian's hardening flags, the program passes every test of hardening-check but two
# that no compiler flag can pass here. Its stack clash test finds only the probing loop of a
# frame whose size is known at run time alone, and the program has no such frame. A program
# carries the control-flow marks only when the C library's start files linked into it carry
# them as well; where they do not, hardening-check is told to ignore that line.
binary=$out/tree/usr/bin/fudena
options=()
readelf -n "$(c++ -print-file-name=Scrt1.o)" | grep -q 'x86 feature: IBT, SHSTK' ||
  options=(--nocfprotection)
echo "hardening-check ${options[*]}:"
hardening=$(hardening-check "${options[@]}" "$binary" 2>&1)
echo "$hardening" | sed 's/^/  /'
while IFS= read -r line; do
  case $line in
    "$binary:" | *": yes"*) ;;
    " Stack clash protection: unknown, no -fstack-clash-protection instructions found") ;;
    " Control flow integrity: no, not found! (ignored)") ;;
    *) fail "hardening-check does not say yes: \"$line\"" ;;
  esac
done <<<"$hardening"

# The unpacked package's program, started as its menu entry starts it (by the entry's command,
# found on the search path) by an ordinary user on a private X server, shows its window.
entry=$(sed -n 's/^Exec=//p' "$out/tree/usr/share/applications/$id.desktop")
chmod 755 "$out"
home=$out/home
mkdir "$home"
chown 65534:65534 "$home"
Xvfb -displayfd 3 -nolisten tcp 3>"$out/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$out/display" ] && break
  sleep 0.1
done
display=:$(head -n1 "$out/display")
setpriv --reuid=65534 --regid=65534 --clear-groups -- env -i HOME="$home" DISPLAY="$display" \
  PATH="$out/tree/usr/bin:/usr/bin:/bin" $entry &
program=$!
window=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --pid "$program" | head -n1)
name=$( [ -z "$window" ] || DISPLAY=$display xdotool getwindowname "$window")
if [ "$name" = Fudena ]; then
  echo "the entry's command \"$entry\" shows the window \"$name\""
else
  fail "the entry's command \"$entry\" showed no Fudena window within 30 s (window \"$window\" named \"$name\")"
fi
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null

echo "lintian -I --pedantic:"
report=$(lintian -I --pedantic "$deb" 2>&1)
echo "${report:-  (nothing)}" | sed 's/^/  /'
errors=$(grep '^E: ' <<<"$report")
[ -z "$errors" ] || fail "lintian reports errors"
tags=$(grep -E '^[A-Z]: [^ ]+: hardening-' <<<"$report")
[ -z "$tags" ] || fail "lintian reports hardening tags:"$'\n'"$tags"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all package checks passed"
