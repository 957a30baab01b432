#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# Fudena for 64-bit Windows, cross-built on Debian 12 with mingw-w64 and tested under Wine.
#   bash scripts/windows.sh          everything: deps (once), build-win/, tests under Wine, the
#                                    zip and the installers, the tests of all three
#   bash scripts/windows.sh build    only the cross-build (no Wine)
#   bash scripts/windows.sh package  the cross-build, the zip, the installer and the MSI (signed when
#                                    FUDENA_SIGN_PFX names a certificate; see scripts/sign.sh),
#                                    into $FUDENA_WIN_PACKAGE_DIR (default build-win/)
#   bash scripts/windows.sh bench    the brush and save benchmarks under Wine beside Linux
# Qt (Core, Gui, Widgets, Test), libjpeg-turbo, GoogleTest and Google Benchmark are built from
# Debian's own source packages, once, into $FUDENA_WIN_CACHE (default ~/.cache/fudena-win), and
# reused after that. Run as root when packages are missing.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
what=${1:-all}
# Qt refuses to be built in a folder reached through a symbolic link, and a cache that is a link
# to a folder elsewhere is common: the cache is named by its real path.
cache=$(realpath -m "${FUDENA_WIN_CACHE:-$HOME/.cache/fudena-win}")
build=$top/build-win
triple=x86_64-w64-mingw32
qt_version=6.4.2
jpeg_version=2.1.5
benchmark_version=1.7.1
jobs=${FUDENA_JOBS:-2}
started=$(date +%s)

say() { echo "windows: $*"; }

# shellcheck source=scripts/reproducible.sh
. "$top/scripts/reproducible.sh"

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  cmake ninja-build nasm dpkg-dev python3
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  wine wine64
  # the installers and their signatures; the MSI's dates are fixed with faketime
  nsis wixl msitools faketime osslsigncode openssl
  # the end-to-end test and the byte comparison run the Linux side too
  g++ libgtest-dev libjpeg62-turbo-dev xvfb xauth xdotool x11-utils imagemagick
  fonts-ipafont-gothic
  # the Linux side of the benchmarks
  libbenchmark-dev
  # the notices read off the build, the zip's contents, and two builds compared: the second
  # on a file system that lists folders in another order, in a locale made for it
  ninja-build unzip diffoscope-minimal disorderfs locales
)
# The SBOMs' validator runs on Node.js, which may come from elsewhere than Debian.
command -v npm >/dev/null || packages+=(nodejs npm)

# shellcheck source=scripts/packages.sh
. "$top/scripts/packages.sh"
install_missing_packages windows "${packages[@]}"

# Debian's source packages, at the versions of the installed packages built from them: what the
# cache builds (Qt, libjpeg-turbo, Google Benchmark) and what Debian built that ships beside the
# program (winpthreads). They are also the corresponding source we publish. (Qt's translations
# would come too, but the archive answers 404 for their tarballs; the notices say where Debian
# keeps them.)
source_packages=(
  "qt6-base=$(source_version qt6-base-dev)"
  "libjpeg-turbo=$(source_version libjpeg62-turbo-dev)"
  "benchmark=$(source_version libbenchmark-dev)"
  "mingw-w64=$(source_version mingw-w64-x86-64-dev)"
)
dsc_of() { dsc_in "$cache/src" "$1"; }
# The files of a source package as fetched: the .dsc and the tarballs it names.
source_files_of() {
  local dsc
  dsc=$(dsc_of "$1")
  echo "$dsc"
  awk '/^Files:/ { files = 1; next } files && /^ / { print $3; next } { files = 0 }' "$dsc" |
    sed "s|^|$cache/src/|"
}
fetch_sources() {
  fetch_debian_sources windows "$cache/src" "${source_packages[@]}"
  # The upstream sources as released, of exactly these versions: Debian's patches are for its
  # Linux build.
  local unpacked=(qtbase-everywhere-src-$qt_version libjpeg-turbo-$jpeg_version benchmark-$benchmark_version)
  local i p
  for i in 0 1 2; do
    [ -d "$cache/src/${unpacked[$i]}" ] && continue
    p=${source_packages[$i]}
    (cd "$cache/src" && tar xf "${p%%=*}_$(upstream_of "$p").orig.tar."*)
  done
}

# Debian's Qt whose host tools (moc, rcc, uic) build Qt and Fudena for Windows: where the
# windows preset says, which Fudena's own build is configured with.
{ read -r qt_host_path; read -r qt_host_cmake_dir; } < <(python3 -c '
import json, sys
preset = next(p for p in json.load(open(sys.argv[1]))["configurePresets"] if p["name"] == "windows")
print(preset["cacheVariables"]["QT_HOST_PATH"], preset["cacheVariables"]["QT_HOST_PATH_CMAKE_DIR"], sep="\n")
' "$top/CMakePresets.json")
[ -n "$qt_host_cmake_dir" ] || { echo "windows: CMakePresets.json names no Qt host path" >&2; exit 1; }

# The toolchain file the dependencies were built with stays in the cache with them.
toolchain=$cache/toolchain.cmake

build_jpeg() {
  [ -f "$cache/jpeg/lib/libjpeg.a" ] && return
  say "building libjpeg-turbo (static, with its SIMD code)"
  # The library keeps a text with its build date in every program that writes JPEG; left to
  # itself it takes that date in the builder's time zone.
  nice -n 19 cmake -S "$cache/src/libjpeg-turbo-$jpeg_version" -B "$cache/build-jpeg" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$cache/jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF -DBUILD="$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y%m%d)"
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

# Google Benchmark, for running the benchmarks under Wine beside their Linux runs.
build_benchmark() {
  [ -f "$cache/benchmark/lib/libbenchmark.a" ] && return
  say "building Google Benchmark $benchmark_version from Debian's source"
  nice -n 19 cmake -S "$cache/src/benchmark-$benchmark_version" -B "$cache/build-benchmark" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$cache/benchmark" -DBENCHMARK_ENABLE_TESTING=OFF \
    -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF
  nice -n 19 cmake --build "$cache/build-benchmark" --parallel "$jobs"
  cmake --install "$cache/build-benchmark"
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
  # At Qt's own optimisation level: users draw with this Qt. The hardening flags come from the
  # toolchain file.
  nice -n 19 cmake -S "$cache/src/qtbase-everywhere-src-$qt_version" -B "$cache/build-qt" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$cache/qt" \
    -DQT_HOST_PATH="$qt_host_path" -DQT_HOST_PATH_CMAKE_DIR="$qt_host_cmake_dir" \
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

# What the cached libraries are built from: the recipes above with the versions and host tools
# they name, and the toolchain file's flags (its comments are no part of it). When either
# changes, the libraries are built again, never shipped stale.
recipe=$({ declare -f build_jpeg build_gtest build_benchmark build_qt
  echo "$qt_version $jpeg_version $benchmark_version $qt_host_path $qt_host_cmake_dir"
  grep -v -E '^[[:space:]]*(#|$)' "$top/cmake/mingw-w64-x86_64.cmake"; } | sha256sum | cut -c1-16)
mkdir -p "$cache"
take_cache_turn windows "$cache" FUDENA_WIN_CACHE_HELD
if [ "$(cat "$cache/recipe" 2>/dev/null)" != "$recipe" ]; then
  [ -d "$cache/qt" ] && say "the libraries' recipe changed; building them again"
  rm -rf "$cache/qt" "$cache/jpeg" "$cache/gtest" "$cache/benchmark" "$cache"/build-* "$cache/recipe"
  # Qt's installed CMake files name the toolchain they were built with, so it must outlive any
  # one clone of the repository.
  cp "$top/cmake/mingw-w64-x86_64.cmake" "$toolchain"
fi
fetch_sources
# The libraries are dated by Qt's own release (rcc stores a date with each resource), not by the
# commit of Fudena that happens to build them: a cache built at any commit has the same bytes.
(
  SOURCE_DATE_EPOCH=$(stat -c %Y "$cache/src/qtbase-everywhere-src-$qt_version/CMakeLists.txt")
  build_jpeg
  build_gtest
  build_benchmark
  build_qt
)
echo "$recipe" > "$cache/recipe"
install_translations
deps_done=$(date +%s)

say "cross-building Fudena into build-win/"
# The toolchain file's flags reach a build folder only when it is first configured: after a
# change it is configured afresh.
fresh=()
[ "$(cat "$build/fudena-recipe" 2>/dev/null)" = "$recipe" ] || fresh=(--fresh)
FUDENA_WIN_CACHE=$cache cmake -S "$top" --preset windows -B "$build" "${fresh[@]}"
echo "$recipe" > "$build/fudena-recipe"
if [ "$what" = package ]; then
  # What the folder holds needs the program alone, not its tests.
  nice -n 19 cmake --build "$build" --parallel "$jobs" --target fudena
else
  nice -n 19 cmake --build "$build" --parallel "$jobs"
fi
built=$(date +%s)
if [ "$what" = build ]; then
  say "built $build/app/fudena.exe in $((built - started)) s"
  exit 0
fi

# shellcheck source=/dev/null
. "$build/packaging/windows/names.sh"

# The compiler's runtime DLLs the install rules ship, where the compiler keeps them: the tests
# find them there, and the notices name the Debian package of each.
runtime_paths=()
runtime_dirs=()
for dll in "${runtime_dlls[@]}"; do
  path=$("$triple-g++-posix" -print-file-name="$dll")
  runtime_paths+=("$path")
  runtime_dirs+=("$(dirname "$path")")
done

# What the folder holds, read off the build, and the notices and the SBOM made from that list.
notices() {
  local stage=$1 out=$2 from=() dsc=() i p
  for i in "${!runtime_dlls[@]}"; do from+=(--from-debian "${runtime_dlls[$i]}=${runtime_paths[$i]}"); done
  from+=(--from-debian "translations/qtbase_ja.qm=/usr/share/qt6/translations/qtbase_ja.qm")
  for p in "${source_packages[@]}"; do dsc+=(--dsc "${p%%=*}=$(dsc_of "$p")"); done
  python3 "$top/packaging/notices.py" windows --stage "$stage" --top "$top" \
    --qt-source "$cache/src/qtbase-everywhere-src-$qt_version" --qt-build "$cache/build-qt" \
    "${dsc[@]}" "${from[@]}" --meta "$build/packaging/windows/thirdparty.json" \
    --version "$version" --source-archive "$source_name" \
    --list "$out/components.json" --notices "$stage/$notices_name" --sbom "$stage/$sbom_name"
}

# The corresponding source: Debian's source packages as fetched, and Fudena's own source at this
# commit, which holds the build script and the toolchain file. One tar of files that are mostly
# compressed already, with the commit's date, no owner, and modes that keep only whether a file
# runs (the copies here are made under the user's umask), so it too is the same every time.
source_archive() {
  local out=$1 work root p
  work=$(mktemp -d)
  root=$work/fudena-$version-source
  mkdir -p "$root/debian-sources"
  for p in "${source_packages[@]}"; do
    source_files_of "$p" | xargs cp -t "$root/debian-sources"
  done
  if git -C "$top" rev-parse --git-dir >/dev/null 2>&1; then
    # Uncommitted changes too, so the archive is the source of what was built.
    local tree
    # On a checkout whose files another user or a copy has touched, the index is stale, and
    # stash create then fails without a word: refresh it first.
    git -C "$top" update-index -q --refresh >/dev/null || true
    tree=$(git -C "$top" stash create) || { echo "windows: git stash create failed in $top" >&2; exit 1; }
    git -C "$top" archive --prefix=fudena/ "${tree:-HEAD}" | tar x -C "$root"
  else
    mkdir "$root/fudena"
    tar -C "$top" --exclude='./build*' -cf - . | tar x -C "$root/fudena"
  fi
  echo "$SOURCE_DATE_EPOCH" > "$root/fudena/.source-date-epoch"
  cp "$top/packaging/windows/BUILDING.txt" "$root/"
  tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --mode=u+rw,go=rX \
    --format=gnu -cf "$out/$source_name" -C "$work" "fudena-$version-source"
  rm -rf "$work"
}

# The folder a user gets: the install rules' stage, stripped and, given a certificate, signed.
# The portable zip, the per-user installer and the per-machine MSI are all made from it, into $1.
package() {
  local out=$1
  local stage=$out/stage/fudena nsis=$out/nsis
  rm -rf "$out/stage" "$nsis"
  mkdir -p "$nsis"
  cmake --install "$build" --prefix "$stage" >/dev/null
  # Symbols are for debugging here, not for the user: without them the folder is under half
  # the size.
  find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec "$triple-strip" --strip-unneeded {} +
  local sign=()
  if [ -n "${FUDENA_SIGN_PFX:-}" ]; then
    # What was built here: the program and Qt's libraries and plugins. The compiler's runtime is
    # Debian's.
    bash "$top/scripts/sign.sh" "$stage/fudena.exe" "$stage"/Qt6*.dll "$stage"/platforms/*.dll \
      "$stage"/styles/*.dll
    sign=("-DSIGN=bash '$top/scripts/sign.sh' '%1'")
  else
    say "not signed: FUDENA_SIGN_PFX names no certificate"
  fi

  notices "$stage" "$out"
  # Every file dated as the commit is: the zip and the installer store these dates.
  find "$out/stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

  # The zip: what a Windows user unpacks into a folder of their own and runs from there.
  rm -f "$out/$zip_name"
  python3 "$top/packaging/windows/pack_zip.py" "$out/$zip_name" "$out/stage" fudena

  # The installer takes the same files, and its uninstaller removes exactly these: File lines
  # folder by folder, then Delete lines and the folders, deepest first, removed only if empty.
  local file folder last=
  (cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) > "$nsis/files.txt"
  while IFS= read -r file; do
    folder=$(dirname "$file")
    if [ "$folder" != "$last" ]; then
      if [ "$folder" = . ]; then echo 'SetOutPath "$INSTDIR"'; else echo "SetOutPath \"\$INSTDIR\\${folder//\//\\}\""; fi
      last=$folder
    fi
    echo "File \"$stage/$file\""
  done < "$nsis/files.txt" > "$nsis/files.nsh"
  {
    while IFS= read -r file; do echo "Delete \"\$INSTDIR\\${file//\//\\}\""; done < "$nsis/files.txt"
    (cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | awk -F/ '{ print NF "\t" $0 }' |
      sort -rn | cut -f2-) | while IFS= read -r folder; do
      echo "RMDir \"\$INSTDIR\\${folder//\//\\}\""
    done
  } > "$nsis/unfiles.nsh"
  rm -f "$out/$setup_name"
  makensis -V2 -INPUTCHARSET UTF8 -DSTAGE="$stage" -DOUTFILE="$out/$setup_name" \
    -DESTIMATED_SIZE="$(du -sk --apparent-size "$stage" | cut -f1)" -DFILES="$nsis/files.nsh" \
    -DUNFILES="$nsis/unfiles.nsh" "${sign[@]}" "$build/packaging/windows/fudena.nsi"
  # The MSI, for every user of a PC: the same files and the mark that makes them an installed
  # copy. Its SBOM lists that mark too.
  rm -f "$out/$msi_name" "$out/$msi_name.cdx.json"
  python3 "$top/packaging/windows/msi.py" --config "$build/packaging/windows/msi.json" \
    --stage "$stage" --version "$version" --out "$out/$msi_name" --sbom "$stage/$sbom_name"
  [ -z "${FUDENA_SIGN_PFX:-}" ] || bash "$top/scripts/sign.sh" "$out/$msi_name"
  # Each artefact's SBOM beside it, and the corresponding source beside them.
  cp "$stage/$sbom_name" "$out/$zip_name.cdx.json"
  cp "$stage/$sbom_name" "$out/$setup_name.cdx.json"
  source_archive "$out"
  # What anyone who builds the same commit can compare their own files with.
  (cd "$out" && sha256sum "$zip_name" "$zip_name.cdx.json" "$setup_name" "$setup_name.cdx.json" \
    "$msi_name" "$msi_name.cdx.json" "$source_name") > "$out/SHA256SUMS"
}

if [ "$what" = package ]; then
  package "${FUDENA_WIN_PACKAGE_DIR:-$build}"
  say "packed $zip_name, $setup_name, $msi_name, their SBOMs, $source_name and SHA256SUMS in ${FUDENA_WIN_PACKAGE_DIR:-$build}"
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

if [ "$what" = bench ]; then
  "$top/tests/wine/bench.sh" "$build"
  exit 0
fi

say "unit and GUI tests under Wine"
ctest --test-dir "$build" -L 'unit|gui' --output-on-failure --timeout 300 -j 1
tested=$(date +%s)

say "packing the zip and the installers"
package "$build"

say "end-to-end under Wine, the installers, signing, and the same bytes on both systems"
"$top/tests/wine/run.sh" "$build" "$cache"

done_at=$(date +%s)
say "zip: $build/$zip_name"
(cd "$build/stage" && find fudena -type f -printf '%10s  %p\n' | sort -k2)
say "installer: $build/$setup_name ($(stat -c %s "$build/$setup_name") bytes)"
say "MSI: $build/$msi_name ($(stat -c %s "$build/$msi_name") bytes)"
say "times: dependencies $((deps_done - started)) s, Fudena $((built - deps_done)) s," \
  "tests $((tested - built)) s, all $((done_at - started)) s"
