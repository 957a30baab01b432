#!/usr/bin/env bash
# Installs the Debian 12 packages Fudena needs for one purpose, then configures and builds.
#   scripts/setup.sh run  [build-dir]  the program alone: its packages, its target (default build-run)
#   scripts/setup.sh test [build-dir]  everything: tests, benchmarks, their tools (default build)
# Run as root when packages are missing.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
purpose=${1:-test}

# What building and running the program needs.
run_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libjpeg62-turbo-dev
  fonts-ipafont-gothic qt6-translations-l10n
  xdg-utils
  dpkg-dev
)
# What only the tests, benchmarks, fuzzers and the formatter need, on top of the above. Window
# geometry is tested under two window managers; a Wayland session is a Weston compositor nested
# in the test's X server, with Qt's Wayland plugin for the program's native run there. The
# program itself does not need that plugin: it runs on X11 wherever an X display is reachable,
# XWayland included.
test_packages=(
  libgtest-dev libbenchmark-dev libjpeg-turbo-progs
  xvfb xauth xdotool x11-utils imagemagick openbox icewm wmctrl
  weston qt6-wayland
  clang-format
  clang libclang-rt-14-dev
  desktop-file-utils appstream lintian devscripts file
)

case "$purpose" in
  run)
    packages=("${run_packages[@]}")
    build=${2:-$top/build-run}
    options=(-DFUDENA_BUILD_TESTS=OFF -DFUDENA_BUILD_BENCH=OFF)
    targets=(--target fudena)
    ;;
  test)
    packages=("${run_packages[@]}" "${test_packages[@]}")
    build=${2:-$top/build}
    options=()
    targets=()
    ;;
  *)
    echo "usage: scripts/setup.sh run|test [build-dir]" >&2
    exit 2
    ;;
esac

# shellcheck source=scripts/packages.sh
. "$top/scripts/packages.sh"
install_missing_packages setup "${packages[@]}"

# Debian's hardening flags, as a Debian package build gets them, given on every configure:
# CMake reads CXXFLAGS and LDFLAGS from the environment only when it creates a build folder.
# Asked from the top folder, whose path they map to "." in the debug information.
buildflag() { (cd "$top" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
cxxflags="$(buildflag CPPFLAGS) $(buildflag CXXFLAGS)"
ldflags=$(buildflag LDFLAGS)

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" "${options[@]}"
cmake --build "$build" --parallel "${targets[@]}"
