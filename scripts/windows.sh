#!/usr/bin/env bash
# Fudena for 64-bit Windows, cross-built on Debian 12 with mingw-w64 and tested under Wine.
#   bash scripts/windows.sh          everything: deps (once), build-win/, tests under Wine, the zip
#   bash scripts/windows.sh build    only the cross-build (no Wine)
# Qt (Core, Gui, Widgets, Test), libjpeg-turbo and GoogleTest are built from Debian's own source
# packages, once, into $FUDENA_WIN_CACHE (default ~/.cache/fudena-win), and reused after that.
# Run as root when packages are missing.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
what=${1:-all}
cache=${FUDENA_WIN_CACHE:-$HOME/.cache/fudena-win}
build=$top/build-win
triple=x86_64-w64-mingw32
qt_version=6.4.2
jobs=${FUDENA_JOBS:-2}
started=$(date +%s)

say() { echo "windows: $*"; }

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  cmake ninja-build nasm dpkg-dev python3
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  wine wine64
  # the end-to-end test and the byte comparison run the Linux side too
  g++ libgtest-dev libjpeg62-turbo-dev xvfb xauth xdotool x11-utils imagemagick
  fonts-ipafont-gothic
)

# shellcheck source=scripts/packages.sh
. "$top/scripts/packages.sh"
install_missing_packages windows "${packages[@]}"

# Debian's source packages: a deb-src entry for the same mirror the system already uses.
source_lists() {
  grep -rhs -E '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ || true
}
fetch_sources() {
  mkdir -p "$cache/src"
  if [ -d "$cache/src/qtbase-everywhere-src-$qt_version" ] && [ -d "$cache/src/libjpeg-turbo-2.1.5" ]; then
    return
  fi
  if [ -z "$(source_lists)" ]; then
    [ "$(id -u)" = 0 ] || { echo "windows: no deb-src entry; run as root to add one." >&2; exit 1; }
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
        > /etc/apt/sources.list.d/fudena-deb-src.sources
    else
      grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
        > /etc/apt/sources.list.d/fudena-deb-src.list
    fi
    apt-get update
  fi
  (cd "$cache/src" && apt-get source --download-only qt6-base libjpeg-turbo)
  # The upstream sources as released: Debian's patches are for its Linux build.
  (cd "$cache/src" && tar xf qt6-base_*.orig.tar.xz && tar xzf libjpeg-turbo_*.orig.tar.gz)
}

# The toolchain file the dependencies were built with stays in the cache with them.
toolchain=$cache/toolchain.cmake

build_jpeg() {
  [ -f "$cache/jpeg/lib/libjpeg.a" ] && return
  say "building libjpeg-turbo (static, with its SIMD code)"
  nice -n 19 cmake -S "$cache/src/libjpeg-turbo-2.1.5" -B "$cache/build-jpeg" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$cache/jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF
  nice -n 19 cmake --build "$cache/build-jpeg" --parallel "$jobs"
  cmake --install "$cache/build-jpeg"
}

build_gtest() {
  [ -f "$cache/gtest/lib/libgtest.a" ] && return
  say "building GoogleTest from Debian's /usr/src/googletest"
  nice -n 19 cmake -S /usr/src/googletest -B "$cache/build-gtest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$cache/gtest" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON
  nice -n 19 cmake --build "$cache/build-gtest" --parallel "$jobs"
  cmake --install "$cache/build-gtest"
}

build_qt() {
  [ -f "$cache/qt/bin/Qt6Widgets.dll" ] && [ -f "$cache/qt/bin/Qt6Test.dll" ] && return
  say "building Qt $qt_version (Core, Gui, Widgets, Test) for $triple; this takes a while"
  # Only what Fudena and its tests use: no network, SQL, printing, OpenGL or D-Bus, and none of
  # the widgets and text formats it never shows. Japanese needs no shaping beyond what Qt does
  # without HarfBuzz. Freetype stays: the offscreen platform of the GUI tests draws with it.
  # Tablet events stay off: the Windows platform plugin would need wintab.h, which Debian's
  # source package leaves out (it is not free). DirectWrite 3 stays off: without Direct2D, Qt
  # 6.4.2 leaves its font database out of QtGui while the platform plugin still calls it; the
  # plugin's default, GDI, is what it uses anyway.
  # Qt forces -O2 into its release flags; a later -O1 wins, which makes its build much shorter
  # at a cost nobody notices in a program of this size.
  local launcher=$cache/o1-launcher.sh
  printf '#!/bin/sh\nexec "$@" -O1\n' > "$launcher"
  chmod +x "$launcher"
  nice -n 19 cmake -S "$cache/src/qtbase-everywhere-src-$qt_version" -B "$cache/build-qt" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$cache/qt" \
    -DCMAKE_C_COMPILER_LAUNCHER="$launcher" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DBUILD_WITH_PCH=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_xml=OFF -DFEATURE_testlib=ON -DFEATURE_direct2d=OFF -DFEATURE_icu=OFF \
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_harfbuzz=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_fontconfig=OFF -DFEATURE_glib=OFF \
    -DFEATURE_mimetype_database=OFF \
    -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF \
    -DFEATURE_textmarkdownwriter=OFF -DFEATURE_movie=OFF -DFEATURE_graphicsview=OFF \
    -DFEATURE_systemtrayicon=OFF -DFEATURE_mdiarea=OFF -DFEATURE_wizard=OFF \
    -DFEATURE_calendarwidget=OFF -DFEATURE_fontdialog=OFF -DFEATURE_colordialog=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_directwrite3=OFF
  nice -n 19 cmake --build "$cache/build-qt" --parallel "$jobs"
  cmake --install "$cache/build-qt"
}

# Qt's own Japanese texts (the file dialog's buttons): Debian's, the same release.
install_translations() {
  mkdir -p "$cache/qt/translations"
  cp /usr/share/qt6/translations/qtbase_ja.qm "$cache/qt/translations/"
}

mkdir -p "$cache"
# Qt's installed CMake files name the toolchain they were built with, so it must outlive any one
# clone of the repository.
[ -f "$toolchain" ] || cp "$top/cmake/mingw-w64-x86_64.cmake" "$toolchain"
fetch_sources
build_jpeg
build_gtest
build_qt
install_translations
deps_done=$(date +%s)

# The mingw runtime the compiler links against, found where the compiler keeps it.
runtime_dlls=()
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  runtime_dlls+=("$("$triple-g++-posix" -print-file-name="$dll")")
done
runtime_dirs=()
for dll in "${runtime_dlls[@]}"; do
  [ -f "$dll" ] || { echo "windows: the mingw runtime $dll is missing" >&2; exit 1; }
  runtime_dirs+=("$(dirname "$dll")")
done

say "cross-building Fudena into build-win/"
cmake -S "$top" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$cache/qt;$cache/jpeg;$cache/gtest" \
  -DCMAKE_PREFIX_PATH="$cache/qt;$cache/jpeg;$cache/gtest" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DFUDENA_BUILD_BENCH=OFF \
  $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
nice -n 19 cmake --build "$build" --parallel "$jobs"
built=$(date +%s)
if [ "$what" = build ]; then
  say "built $build/app/fudena.exe in $((built - started)) s"
  exit 0
fi

# A Linux path as Windows programs under Wine see it, on its Z: drive.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Wine in a prefix of its own, with nothing of the user's ~/.wine; no Mono or Gecko prompts.
export WINEPREFIX=$cache/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  say "making the Wine prefix"
  wineboot --init >/dev/null 2>&1 || true
  wineserver -w || true
fi
# Wine hands no QT_ variable of ours to a Windows program, but it does hand on the user's
# environment from the registry. Without a console Qt Test reports to the debugger rather than
# standard output, which ctest shows; the offscreen platform draws text with the system's
# Japanese font as on Linux.
wine_environment() {
  wine reg add 'HKCU\Environment' /v "$1" /d "$2" /f >/dev/null
}
wine_environment QT_FORCE_STDERR_LOGGING 1
wine_environment QT_QPA_FONTDIR "$(windows_path /usr/share/fonts/opentype/ipafont-gothic)"
# The test programs find Qt and the mingw runtime through Wine's search path (Wine's Z: drive is
# the Linux root); the packed program finds its own copies beside it.
WINEPATH=$(windows_path "$cache/qt/bin")
for d in "${runtime_dirs[@]}"; do WINEPATH+=";$(windows_path "$d")"; done
export WINEPATH

say "unit and GUI tests under Wine"
ctest --test-dir "$build" -L 'unit|gui' --output-on-failure --timeout 300 -j 1
tested=$(date +%s)

# The zip: what a Windows user unpacks into a folder of their own and runs from there.
say "packing the zip"
stage=$build/zip/fudena
rm -rf "$build/zip"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations"
cp "$build/app/fudena.exe" "$stage/"
for lib in Qt6Core Qt6Gui Qt6Widgets; do cp "$cache/qt/bin/$lib.dll" "$stage/"; done
cp "${runtime_dlls[@]}" "$stage/"
cp "$cache/qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$cache/qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp "$cache/qt/translations/qtbase_ja.qm" "$stage/translations/"
cp "$top/packaging/readme.txt" "$top/LICENSE" "$stage/"
# Qt's folders are the program's own folder, wherever the user unpacks it: its plugins beside it,
# its translations in translations/. Without this Qt guesses them from where Qt6Core.dll lies.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' > "$stage/qt.conf"
# Symbols are for debugging here, not for the user: without them the folder is under half the size.
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec "$triple-strip" --strip-unneeded {} +
zip=$build/fudena-$(sed -n 's/^project(fudena VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")-win64.zip
rm -f "$zip"
(cd "$build/zip" && cmake -E tar cf "$zip" --format=zip fudena)

say "end-to-end under Wine and the same bytes on both systems"
"$top/tests/wine/run.sh" "$build" "$cache"

done_at=$(date +%s)
say "zip: $zip"
(cd "$build/zip" && find fudena -type f -printf '%10s  %p\n' | sort -k2)
say "times: dependencies $((deps_done - started)) s, Fudena $((built - deps_done)) s," \
  "tests $((tested - built)) s, all $((done_at - started)) s"
