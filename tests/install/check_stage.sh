#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# Installs the build into a staging folder, as `cmake --install` does for all users, and checks
# what the desktop reads there: the desktop entry and the metainfo pass their validators, and
# the program, the icons and the guide are where the entries and the program look for them.
# Usage: check_stage.sh BUILD-DIR APP-ID
set -uo pipefail

build=$1
id=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! cmake --install "$build" --prefix "$stage/usr" >"$stage/install.log" 2>&1; then
  cat "$stage/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
usr=$stage/usr
echo "staged under $usr:"
(cd "$usr" && find . -type f | sort | sed 's/^/  /')

desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml

# The validator's hints count too: it must print nothing at all.
if [ ! -f "$desktop" ]; then
  fail "no desktop entry at share/applications/$id.desktop"
else
  out=$(desktop-file-validate "$desktop" 2>&1)
  [ -z "$out" ] || fail "desktop-file-validate printed:"$'\n'"$out"
fi
if [ ! -f "$metainfo" ]; then
  fail "no metainfo at share/metainfo/$id.metainfo.xml"
else
  out=$(appstreamcli validate --no-net --explain "$metainfo" 2>&1) ||
    fail "appstreamcli validate --no-net:"$'\n'"$out"
  echo "$out"
fi

entry() { sed -n "s/^$1=//p" "$desktop"; }
program=$(entry Exec)
program=${program%% *}
[ -x "$usr/bin/$program" ] || fail "the entry runs \"$program\", which is not in bin/"
icon=$(entry Icon)
[ "$icon" = "$id" ] || fail "the entry's icon is \"$icon\", not the id $id"
for size in 16 22 24 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  if [ ! -f "$png" ]; then
    fail "no icon at share/icons/hicolor/${size}x${size}/apps/$icon.png"
  else
    got=$(identify -format '%wx%h' "$png" 2>&1)
    [ "$got" = "${size}x${size}" ] || fail "$png is $got, not ${size}x${size}"
  fi
done
svg=$usr/share/icons/hicolor/scalable/apps/$icon.svg
[ -f "$svg" ] && grep -q '<svg' "$svg" || fail "no SVG icon at share/icons/hicolor/scalable/apps/$icon.svg"

# The metainfo names the same entry, icon and program.
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
grep -q "<icon type=\"stock\">$icon</icon>" "$metainfo" || fail "the metainfo's icon is not $icon"
grep -q "<binary>$program</binary>" "$metainfo" || fail "the metainfo does not provide $program"

# The guide where the Readme command of the installed program looks: its data folder, which a
# system without share/doc keeps; the documentation folder links to it.
guide=$usr/share/fudena/readme.txt
if [ ! -f "$guide" ]; then
  fail "no guide at share/fudena/readme.txt"
else
  iconv -f UTF-8 -t UTF-8 "$guide" >/dev/null 2>&1 || fail "readme.txt is not UTF-8"
  grep -q 'MIT' "$guide" || fail "readme.txt does not name the licence"
fi
link=$usr/share/doc/fudena/readme.txt
if [ ! -L "$link" ]; then
  fail "no link to the guide at share/doc/fudena/readme.txt"
else
  target=$(readlink "$link")
  [[ $target != /* ]] || fail "the link to the guide is absolute: $target"
  [ "$(readlink -f "$link")" = "$(readlink -f "$guide")" ] ||
    fail "share/doc/fudena/readme.txt leads to \"$target\", not the guide"
fi
[ -f "$usr/share/doc/fudena/copyright" ] || fail "no copyright file"
manual=$usr/share/man/man1/$program.1.gz
if [ ! -f "$manual" ]; then
  fail "no manual page"
else
  for option in '\-\-help' '\-\-version'; do
    zcat "$manual" | grep -qF -- "$option" || fail "the manual page does not list $option"
  done
fi

# Nothing an ordinary user could change (a link's own mode means nothing).
writable=$(find "$usr" ! -type l -perm /022 -printf '  %p %m\n')
[ -z "$writable" ] || fail "writable by others than the owner:"$'\n'"$writable"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all staging checks passed"
