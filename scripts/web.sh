#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# Fudena in the browser, built on Debian 12 with Debian's emscripten and tested in Debian's
# Chromium.
#   bash scripts/web.sh          everything: deps (once), build-web/, the browser tests
#   bash scripts/web.sh build    only the build into build-web/page
#   bash scripts/web.sh package  the build with its notices, SBOM and terms in build-web/page, and
#                                the corresponding source build-web/fudena-<version>-web-source.tar
#   bash scripts/web.sh serve    serves build-web/ on localhost and prints the address
#   bash scripts/web.sh bench    the page beside the desktop program: first paint, bytes, a brush
#                                step, as ratios
# Qt (Core, Gui, Widgets; static, no threads) and libjpeg-turbo are built for WebAssembly from
# Debian's own source packages, once, into $FUDENA_WEB_CACHE (default ~/.cache/fudena-web), and
# reused after that. Run as root when packages are missing.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
what=${1:-all}
cache=${FUDENA_WEB_CACHE:-$HOME/.cache/fudena-web}
build=$top/build-web
qt_version=6.4.2
jpeg_version=2.1.5
jobs=${FUDENA_JOBS:-2}
started=$(date +%s)

say() { echo "web: $*"; }

if [ "$what" = serve ]; then
  [ -f "$build/page/index.html" ] || { echo "web: no build-web/page yet; run bash scripts/web.sh build" >&2; exit 1; }
  exec node "$top/tests/web/serve.mjs" "$build/page" "${FUDENA_WEB_PORT:-8080}"
fi

# shellcheck source=scripts/reproducible.sh
. "$top/scripts/reproducible.sh"

packages=(
  emscripten cmake ninja-build python3 dpkg-dev
  # moc, rcc and uic of the same Qt, and Qt's own Japanese texts
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  # the version of the libjpeg-turbo source fetched is the installed package's
  libjpeg62-turbo-dev
  # the browser the tests drive, and the desktop program the tests compare the page with
  chromium g++ libgl-dev fonts-ipafont-gothic
  # the Japanese face the page ships a subset of, and the tools that cut it
  fonts-noto-cjk python3-fonttools
  # the benchmark's desktop side on a private X server
  xvfb xauth xdotool
  # two builds compared
  diffoscope-minimal
)
# The tests' driver runs on Node.js, which may come from elsewhere than Debian.
command -v npm >/dev/null || packages+=(nodejs npm)

# shellcheck source=scripts/packages.sh
. "$top/scripts/packages.sh"
install_missing_packages web "${packages[@]}"

# Debian's Node.js looks in /usr/share/nodejs for the packages Debian installs there (emcc's
# optimizer needs acorn from it); a Node.js from elsewhere does not until it is told.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Debian's source packages, at the versions of the installed packages built from them. They are
# also the corresponding source of what the page holds.
source_packages=(
  "qt6-base=$(source_version qt6-base-dev)"
  "libjpeg-turbo=$(source_version libjpeg62-turbo-dev)"
  # Emscripten's C, C++ and JavaScript run-time is compiled into the program, and Qt's Japanese
  # texts are built into it.
  "emscripten=$(source_version emscripten)"
  "qt6-translations=$(source_version qt6-translations-l10n)"
)
fetch_sources() {
  fetch_debian_sources web "$cache/src" "${source_packages[@]}"
  # The upstream sources as released (Debian's patches are for its Linux build), of the two that
  # are built here.
  local unpacked=(qtbase-everywhere-src-$qt_version libjpeg-turbo-$jpeg_version) i p
  for i in 0 1; do
    [ -d "$cache/src/${unpacked[$i]}" ] && continue
    p=${source_packages[$i]}
    (cd "$cache/src" && tar xf "${p%%=*}_$(upstream_of "$p").orig.tar."*)
  done
}

emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# Qt's configure wants an Emscripten SDK's layout: a folder whose .emscripten names the
# compiler's folder below it, where `emcc --version` answers and the CMake toolchain file lies.
# Debian's tools stand in for it.
make_emsdk() {
  local sdk=$cache/emsdk tool
  rm -rf "$sdk"
  mkdir -p "$sdk/upstream/emscripten"
  echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" > "$sdk/.emscripten"
  for tool in emcc em++ emar emranlib; do ln -s "/usr/bin/$tool" "$sdk/upstream/emscripten/$tool"; done
  ln -s /usr/share/emscripten/cmake "$sdk/upstream/emscripten/cmake"
}

# Both libraries are built as the page is, for size: users wait for every byte.
build_jpeg() {
  # CMake's size probes read the sizes out of a compiled object, which emcc's output is not: the
  # sizes are given (wasm32). The float DCT's coefficients are rounded as the desktop's SIMD
  # code rounds them (web/libjpeg-turbo-quantize.patch says why), in a copy of the source.
  [ -f "$cache/jpeg/lib/libjpeg.a" ] && return
  say "building libjpeg-turbo $jpeg_version for WebAssembly"
  local source=$cache/build-jpeg-src
  rm -rf "$source"
  cp -r "$cache/src/libjpeg-turbo-$jpeg_version" "$source"
  patch -d "$source" -p1 --quiet < "$top/web/libjpeg-turbo-quantize.patch"
  nice -n 19 cmake -S "$source" -B "$cache/build-jpeg" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$source=. -ffile-prefix-map=$cache/build-jpeg=." \
    -DCMAKE_INSTALL_PREFIX="$cache/jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF -DWITH_SIMD=OFF \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
  nice -n 19 cmake --build "$cache/build-jpeg" --parallel "$jobs"
  cmake --install "$cache/build-jpeg" >/dev/null
}

build_qt() {
  [ -f "$cache/qt/lib/libQt6Widgets.a" ] && return
  say "building Qt $qt_version (Core, Gui, Widgets) for WebAssembly; this takes a while"
  # Static and without threads, as Qt for WebAssembly is by default: a page served by any web
  # server runs it, with none of the headers that shared memory needs. Only what Fudena uses,
  # as for Windows; OpenGL stays, for Qt 6.4 puts its windows on the page through WebGL.
  EMSDK=$cache/emsdk EMSCRIPTEN=/usr/share/emscripten \
    nice -n 19 cmake -S "$cache/src/qtbase-everywhere-src-$qt_version" -B "$cache/build-qt" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$cache/qt" \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$cache/src/qtbase-everywhere-src-$qt_version=. -ffile-prefix-map=$cache/build-qt=." \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$cache/src/qtbase-everywhere-src-$qt_version=. -ffile-prefix-map=$cache/build-qt=." \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=OFF -DFEATURE_thread=OFF \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF -DFEATURE_icu=OFF \
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_harfbuzz=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_fontconfig=OFF -DFEATURE_glib=OFF \
    -DFEATURE_mimetype_database=OFF \
    -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF \
    -DFEATURE_textmarkdownwriter=OFF -DFEATURE_movie=OFF -DFEATURE_graphicsview=OFF \
    -DFEATURE_systemtrayicon=OFF -DFEATURE_mdiarea=OFF -DFEATURE_wizard=OFF \
    -DFEATURE_calendarwidget=OFF -DFEATURE_fontdialog=OFF -DFEATURE_colordialog=OFF
  EMSDK=$cache/emsdk nice -n 19 cmake --build "$cache/build-qt" --parallel "$jobs"
  cmake --install "$cache/build-qt" >/dev/null
}

# What each cached library is built from: its recipe above with the versions and the compiler
# it names (and libjpeg-turbo's patch). When that changes the library is built again, never
# shipped stale.
qt_recipe=$({ declare -f make_emsdk build_qt; echo "$qt_version $emscripten_version"; } |
  sha256sum | cut -c1-16)
jpeg_recipe=$({ declare -f build_jpeg; echo "$jpeg_version $emscripten_version"
  cat "$top/web/libjpeg-turbo-quantize.patch"; } | sha256sum | cut -c1-16)
mkdir -p "$cache"
take_cache_turn web "$cache" FUDENA_WEB_CACHE_HELD
if [ "$(cat "$cache/qt.recipe" 2>/dev/null)" != "$qt_recipe" ]; then
  [ -d "$cache/qt" ] && say "Qt's recipe changed; building it again"
  rm -rf "$cache/qt" "$cache/build-qt" "$cache/emsdk" "$cache/qt.recipe"
fi
if [ "$(cat "$cache/jpeg.recipe" 2>/dev/null)" != "$jpeg_recipe" ]; then
  [ -d "$cache/jpeg" ] && say "libjpeg-turbo's recipe changed; building it again"
  rm -rf "$cache/jpeg" "$cache/build-jpeg" "$cache/build-jpeg-src" "$cache/jpeg.recipe"
fi
fetch_sources
[ -d "$cache/emsdk" ] || make_emsdk
# Dated by Qt's own release, not by the commit of Fudena that happens to build them: a cache
# built at any commit has the same bytes.
(
  SOURCE_DATE_EPOCH=$(stat -c %Y "$cache/src/qtbase-everywhere-src-$qt_version/CMakeLists.txt")
  export SOURCE_DATE_EPOCH
  build_jpeg
  build_qt
)
echo "$qt_recipe" > "$cache/qt.recipe"
echo "$jpeg_recipe" > "$cache/jpeg.recipe"
deps_done=$(date +%s)
say "libraries ready in $((deps_done - started)) s"

# The Japanese face the page ships: a subset of Noto Sans CJK JP that covers the program's own
# texts and Qt's Japanese dialog texts, and nothing missing from it that the program can show.
font=$build/font/fudena-ja.otf
mkdir -p "$(dirname "$font")"
python3 "$top/packaging/web/subset_font.py" --top "$top" --out "$font"
python3 "$top/tests/web-licence/font_coverage.py" --top "$top" --font "$font"

# The same bytes from every build: no folder of this machine in the program (emcc is given the
# source and build folders to map away), and the commit's date.
export EMSDK=$cache/emsdk EMSCRIPTEN=/usr/share/emscripten
say "building Fudena into build-web/"
FUDENA_WEB_CACHE=$cache cmake -S "$top" --preset web -B "$build" -DFUDENA_WEB_FONT="$font" >/dev/null
nice -n 19 cmake --build "$build" --parallel "$jobs"
if [ "$what" = build ]; then
  say "built $build/page in $(($(date +%s) - deps_done)) s"
  exit 0
fi

# What the page holds and under which terms, read off the program's link, written into the page
# (the notices, the SBOM over every other file, the statement of terms, the licences' texts),
# and the corresponding source beside it; then checked against each other.
pass_on() {
  local source=$1 into=$2 version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$into/CMakeCache.txt")
  python3 "$source/packaging/notices.py" web --top "$source" --bundle "$into/page" --build "$into" \
    --link-trace "$into/app/fudena.link-inputs.txt" \
    --qt-source "$cache/src/qtbase-everywhere-src-$qt_version" --qt-build "$cache/build-qt" \
    --qt-prefix "$cache/qt" --debian-sources "$cache/src" --font fudena-ja.otf \
    --list "$into/components.json"
  python3 "$source/packaging/web/source_archive.py" --top "$source" --debian-sources "$cache/src" \
    --version "$version" --out "$into/fudena-$version-web-source.tar"
}
pass_on "$top" "$build"
# The second build below is compared byte for byte with this one, so this one is checked alone.
python3 "$top/tests/web-licence/check_bundle.py" "$build/page" "$build"/fudena-*-web-source.tar
built=$(date +%s)
if [ "$what" = package ]; then
  say "packed $build/page and its source in $((built - deps_done)) s"
  exit 0
fi

# The desktop program the tests compare the page with, given the same pointer events (and, for
# the benchmarks, the desktop program itself).
say "building the desktop side of the browser tests"
cmake -S "$top" --preset web-desktop >/dev/null
desktop_targets=(web_desktop_page)
[ "$what" != bench ] || desktop_targets+=(fudena)
nice -n 19 cmake --build "$build/desktop" --parallel "$jobs" --target "${desktop_targets[@]}"

# The tests' driver, at the version package-lock.json pins, installed once beside them. It drives
# Debian's Chromium and downloads no browser of its own.
(
  flock 9
  if [ ! -f "$top/tests/web/node_modules/.package-lock.json" ]; then
    (cd "$top/tests/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 \
      npm ci --omit=optional --no-audit --no-fund --loglevel=error)
  fi
) 9>"$top/tests/web/.install.lock"

if [ "$what" = bench ]; then
  node "$top/bench/web.mjs"
  exit 0
fi

say "browser tests in $(/usr/bin/chromium --version 2>/dev/null || echo Chromium)"
(cd "$top/tests/web" && node --test --test-concurrency=1 page.test.mjs)

# Two builds of one commit give the same page: built again from a copy of the source in another
# folder, with the same libraries, and compared byte for byte.
say "the page again from a copy of the source in another folder, byte for byte"
again=$(mktemp -d)
if git -C "$top" rev-parse --git-dir >/dev/null 2>&1; then
  # Uncommitted changes too: the copy is the source of what was built. A stale index (files
  # another user or a copy touched) makes stash create fail without a word: refreshed first.
  git -C "$top" update-index -q --refresh >/dev/null || true
  tree=$(git -C "$top" stash create) || { say "git stash create failed in $top" >&2; exit 1; }
  git -C "$top" archive "${tree:-HEAD}" | tar x -C "$again"
else
  tar -C "$top" --exclude='./build*' --exclude='./tests/web/node_modules' -cf - . | tar x -C "$again"
fi
FUDENA_WEB_CACHE=$cache cmake -S "$again" --preset web -B "$again/build-web" \
  -DFUDENA_WEB_FONT="$font" >/dev/null
nice -n 19 cmake --build "$again/build-web" --parallel "$jobs" >/dev/null
pass_on "$again" "$again/build-web" >/dev/null
different=()
diff -r "$build/page" "$again/build-web/page" >/dev/null || different+=(page)
for tar in "$build"/fudena-*-web-source.tar; do
  cmp -s "$tar" "$again/build-web/${tar##*/}" || different+=("${tar##*/}")
done
if ((${#different[@]})); then
  say "the two builds differ: ${different[*]}"
  for item in "${different[@]}"; do
    diffoscope "$build/$item" "$again/build-web/$item" || true
  done
  rm -rf "$again"
  exit 1
fi
rm -rf "$again"
tested=$(date +%s)

say "the page: $build/page"
(cd "$build/page" && find . -type f -printf '%10s  %p\n' | sort -k2)
say "times: dependencies $((deps_done - started)) s, Fudena $((built - deps_done)) s," \
  "tests $((tested - built)) s, all $((tested - started)) s"
