#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT
# The same bytes from every machine that builds one commit: the Windows files built and packed
# again as another machine would, then compared with build-win's byte for byte. The second build
# has a copy of the source in another folder and a dependency cache of its own, reached through
# a link from another home, in which libjpeg-turbo (linked into the program) is built again; it
# runs as another user where this one is root, with another umask, time zone, locale, host name
# and number of jobs, and on a file system that lists every folder backwards (disorderfs). Qt
# is taken from the first cache, for building it again takes longer than CI has; with
# FUDENA_WIN_AGAIN_QT=1 it is built again too, and its libraries and import libraries compared.
# On a difference diffoscope says where it lies.
# Usage: tests/wine/reproducible.sh BUILD-WIN-DIR CACHE-DIR
set -uo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:?usage: tests/wine/reproducible.sh build-win-dir cache-dir}" && pwd)
cache=$(realpath "${2:?usage: tests/wine/reproducible.sh build-win-dir cache-dir}")
: "${SOURCE_DATE_EPOCH:?scripts/windows.sh sets it}"
again_qt=${FUDENA_WIN_AGAIN_QT:-0}
# shellcheck source=/dev/null
. "$build/packaging/windows/names.sh"

fail() {
  echo "reproducible: FAILED: $*"
  exit 1
}

# Two machines' caches may lie on either side of the system's own folders (/usr) in the order
# of their paths, which once decided the order of an image's imports: the second one lies on the
# other side from the first.
if [[ "$cache" < /usr ]]; then base=/var/tmp; else base=/tmp; fi
work=$(mktemp -d "$base/fudena-again.XXXXXX")
real=$work/real fs=$work/fs
cleanup() {
  if mountpoint -q "$fs"; then fusermount -u "$fs" 2>/dev/null || umount "$fs"; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$real" "$fs"

# Another user where this one is root: nobody, who must be able to read what the second build
# takes from the first cache.
runner=() shared=()
if [ "$(id -u)" = 0 ]; then
  if setpriv --reuid=nobody --regid=nogroup --clear-groups test -r "$cache/build-qt/build.ninja"; then
    runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    shared=(--multi-user=yes)
    chown nobody:nogroup "$real"
    chmod 755 "$work"
  else
    echo "reproducible: the second build runs as this user: nobody cannot read $cache"
  fi
fi
# A machine without FUSE (a container without /dev/fuse) cannot vary the order; everything else
# still is, and the output says what was left out.
order="folders listed backwards"
if ! disorderfs --quiet "${shared[@]}" --reverse-dirents=yes "$real" "$fs" >/dev/null 2>&1; then
  echo "reproducible: disorderfs could not mount $fs (it needs FUSE, /dev/fuse): this time the" \
    "second build lists folders in their own order"
  order="folders in their own order (no FUSE)"
  rmdir "$fs"
  fs=$real
fi

# What the second build starts from, made as its user.
as_second() { "${runner[@]}" "$@"; }
src=$fs/home/builder/src/another-checkout-of-fudena
home=$fs/home/builder
second_cache=$fs/srv/elsewhere/fudena-win
as_second mkdir -p "$src" "$home/.cache" "$second_cache/src" "$fs/debian-sources" "$fs/locale" "$fs/out"
as_second ln -s "$second_cache" "$home/.cache/fudena-win"
if git -C "$top" rev-parse --git-dir >/dev/null 2>&1; then
  (cd "$top" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -)
else
  tar -C "$top" --exclude='./build*' -cf - .
fi | as_second tar xf - -C "$src"
# Debian's source packages as fetched: the second cache unpacks its own.
(cd "$cache/src" && find . -maxdepth 1 -type f -print0 | tar --null -T - -cf -) |
  as_second tar xf - -C "$fs/debian-sources"
if [ "$again_qt" != 1 ]; then
  # Qt as the first cache has it, and the build record the notices are read from; GoogleTest and
  # Google Benchmark are only for the tests, which this packing does not build. With the first
  # cache's recipe the second one keeps them, and builds the rest with its own toolchain file.
  as_second cp "$cache/recipe" "$second_cache/"
  as_second cp "$src/cmake/mingw-w64-x86_64.cmake" "$second_cache/toolchain.cmake"
  (cd "$cache" && tar cf - qt) | as_second tar xf - -C "$second_cache"
  qt_src=$(cd "$cache/src" && echo qtbase-everywhere-src-*)
  for d in build-qt gtest benchmark "src/$qt_src"; do as_second ln -s "$cache/$d" "$second_cache/$d"; done
fi

# Another locale (made here, so none need be installed system-wide), and a time zone on the
# other side of the date line from this one's.
case "$(locale 2>/dev/null | sed -n 's/^LC_COLLATE="\{0,1\}\([^".]*\).*/\1/p')" in
  ja_JP) locale_name=de_DE ;;
  *) locale_name=ja_JP ;;
esac
as_second localedef -i "$locale_name" -f UTF-8 "$fs/locale/$locale_name.UTF-8" ||
  fail "localedef could not make $locale_name.UTF-8 (Debian's locales package has its sources)"
case "$(date +%z)" in
  -*) zone='<+14>-14' ;;
  *) zone='<-12>12' ;;
esac
jobs=$((${FUDENA_JOBS:-2} + 1))
host=()
if [ "$(id -u)" = 0 ] && unshare --uts true 2>/dev/null; then
  host=(unshare --uts sh -c 'hostname another-build-host && exec "$@"' sh)
else
  echo "reproducible: no namespace of its own here: the second build has this host's name"
fi

echo "reproducible: building and packing again in $src as ${runner:+nobody, }umask 077," \
  "TZ=$zone, $locale_name.UTF-8, $jobs jobs${host:+, host name another-build-host}, $order"
again=(env -u FUDENA_SIGN_PFX -u FUDENA_SIGN_PASSWORD -u FUDENA_WIN_CACHE -u FUDENA_WIN_CACHE_HELD
  -u LANGUAGE HOME="$home" USER=builder LOGNAME=builder TZ="$zone" LOCPATH="$fs/locale"
  LANG="$locale_name.UTF-8" LC_ALL="$locale_name.UTF-8" FUDENA_JOBS="$jobs"
  FUDENA_DEBIAN_SOURCES="$fs/debian-sources" FUDENA_WIN_PACKAGE_DIR="$fs/out"
  bash -c 'umask 077 && cd "$1" && exec bash scripts/windows.sh package' sh "$src")
if ! "${host[@]}" "${runner[@]}" "${again[@]}" >"$work/package.log" 2>&1; then
  cat "$work/package.log"
  fail "the second build failed"
fi

failures=0
compare() {
  local first=$1 second=$2 name=$3
  if cmp -s "$first" "$second"; then
    echo "same bytes: $(sha256sum "$first" | cut -c1-64)  $name"
  else
    failures=$((failures + 1))
    echo "reproducible: FAILED: $name differs between $first and $second:"
    diffoscope --text - --max-report-size 200000 "$first" "$second" | head -n 300
  fi
}
# Every file a user gets, and the list of their sums.
for file in "$zip_name" "$setup_name" "$msi_name" "$zip_name.cdx.json" "$setup_name.cdx.json" \
  "$msi_name.cdx.json" "$source_name" SHA256SUMS; do
  compare "$build/$file" "$fs/out/$file" "$file"
done
shipped=$( (cd "$build/stage" && find fudena -type f) | LC_ALL=C sort)
[ "$shipped" = "$( (cd "$fs/out/stage" && find fudena -type f) | LC_ALL=C sort)" ] ||
  fail "the second stage holds other files than $build/stage"
while IFS= read -r file; do
  compare "$build/stage/$file" "$fs/out/stage/$file" "stage/$file"
done <<<"$shipped"
# The parts built again, as they are in each cache.
parts=(jpeg/lib/libjpeg.a)
if [ "$again_qt" = 1 ]; then
  mapfile -t qt_parts < <(cd "$cache" && find qt/bin qt/lib qt/plugins \( -name '*.dll' -o -name '*.a' \) |
    LC_ALL=C sort)
  parts+=("${qt_parts[@]}")
fi
for file in "${parts[@]}"; do
  compare "$cache/$file" "$second_cache/$file" "cache: $file"
done
if ((failures)); then
  echo "reproducible: $failures file(s) differ"
  exit 1
fi
echo "reproducible: every file the same in both builds"
