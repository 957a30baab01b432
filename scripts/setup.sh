#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# Installs the Debian 12 packages Fudena needs for one purpose, then configures and builds.
#   scripts/setup.sh run  [build-dir]  the program alone: its packages, its build (default build-run)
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
# XWayland included. What a screen reader hears is read over AT-SPI, on a session bus of the
# test's own.
test_packages=(
  libgtest-dev libbenchmark-dev libjpeg-turbo-progs
  libxcb1-dev
  xvfb xauth xdotool x11-utils imagemagick openbox icewm wmctrl
  weston qt6-wayland
  dbus at-spi2-core python3-pyatspi
  clang-format
  clang
  desktop-file-utils appstream lintian devscripts file
  # every file's licence, and two builds of the package compared
  reuse diffoscope-minimal
  # the repository's own checks (tests/repo)
  python3
)

case "$purpose" in
  run)
    packages=("${run_packages[@]}")
    build=${2:-$top/build-run}
    ;;
  test)
    packages=("${run_packages[@]}" "${test_packages[@]}")
    # The SBOM's validator runs on Node.js, which may come from elsewhere than Debian.
    command -v npm >/dev/null || packages+=(nodejs npm)
    build=${2:-$top/build}
    ;;
  *)
    echo "usage: scripts/setup.sh run|test [build-dir]" >&2
    exit 2
    ;;
esac

# shellcheck source=scripts/packages.sh
. "$top/scripts/packages.sh"
install_missing_packages setup "${packages[@]}"
# shellcheck source=scripts/reproducible.sh
. "$top/scripts/reproducible.sh"

# The fuzzers' and sanitizers' runtimes for clang come in a package named after clang's major
# version (libclang-rt-14-dev beside Debian 12's clang 14), which the clang package names as the
# compiler it depends on.
if [ "$purpose" = test ]; then
  clang_major=$(dpkg-query -W -f='${Depends}' clang | grep -oE '(^|[ ,])clang-[0-9]+' | head -n1 |
    grep -oE '[0-9]+$' || true)
  if [ -z "$clang_major" ]; then
    echo "setup: cannot tell clang's version from the clang package's dependencies" >&2
    exit 1
  fi
  install_missing_packages setup "libclang-rt-$clang_major-dev"
fi

# Debian's hardening flags, as a Debian package build gets them. The run and test presets
# (CMakePresets.json) give CPPFLAGS, CXXFLAGS and LDFLAGS to the build at every configure: CMake
# by itself reads CXXFLAGS and LDFLAGS only when it creates a build folder, and never CPPFLAGS.
# Asked from the top folder, whose path they map to "." in the debug information.
buildflag() { (cd "$top" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
CPPFLAGS=$(buildflag CPPFLAGS)
CXXFLAGS=$(buildflag CXXFLAGS)
LDFLAGS=$(buildflag LDFLAGS)
export CPPFLAGS CXXFLAGS LDFLAGS

# The configure preset decides what is built: the run preset's folder holds the program and
# what its install takes, and nothing else.
cmake -S "$top" --preset "$purpose" -B "$build"
cmake --build "$build" --parallel
