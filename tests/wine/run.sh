#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# The tests that set the Windows build beside the Linux one, called by scripts/windows.sh after it
# has cross-built into build-win/ and packed build-win/stage/fudena, the zip and the installer:
#   - the same page encoded on Linux and under Wine gives the same BMP and JPEG bytes;
#   - the packed program under Wine on a private Xvfb draws, saves a BMP and writes its settings;
#   - the installer, in a Wine prefix of its own, installs, upgrades and uninstalls;
#   - the MSI, each case in a prefix of its own, installs for every user silently, takes an
#     administrator's defaults, upgrades, refuses to downgrade, uninstalls, and lives beside
#     the installer;
#   - every program and library shipped is hardened;
#   - signing with a throwaway certificate signs every file the build made;
#   - the notices, the SBOMs and the corresponding source say what the files hold;
#   - built and packed again as another machine would (another folder, cache, user, umask,
#     time zone, locale, host name, folder order), every file has the same bytes.
# The Linux side is built in build-win/linux.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:?usage: tests/wine/run.sh build-win-dir cache-dir}" && pwd)
cache=${2:?usage: tests/wine/run.sh build-win-dir cache-dir}
# Where the wine preset builds.
linux=$top/build-win/linux

# The preset's folder and the targets it names.
(cd "$top" && cmake --preset wine && nice -n 19 cmake --build --preset wine --parallel "${FUDENA_JOBS:-2}")

status=0
out=$build/same-bytes
rm -rf "$out"
mkdir -p "$out/linux" "$out/windows"
"$linux/tests/wine/wine_encode_page" "$out/linux"
wine "$build/tests/wine/wine_encode_page.exe" "$(winepath -w "$out/windows")"
for file in page.bmp page-q100.jpg page-q75.jpg page-q10.jpg; do
  if cmp "$out/linux/$file" "$out/windows/$file"; then
    echo "same bytes: $file ($(stat -c %s "$out/linux/$file") bytes)"
  else
    echo "DIFFERENT: $out/linux/$file and $out/windows/$file" >&2
    status=1
  fi
done

FUDENA_WIN_DIR=$build/stage/fudena "$linux/tests/wine/wine_smoke" || status=1
# shellcheck source=/dev/null
. "$build/packaging/windows/names.sh"
FUDENA_WIN_DIR=$build/stage/fudena FUDENA_WIN_SETUP=$build/$setup_name \
  "$linux/tests/wine/wine_installer" || status=1
FUDENA_WIN_DIR=$build/stage/fudena FUDENA_WIN_MSI=$build/$msi_name FUDENA_WIN_SETUP=$build/$setup_name \
  FUDENA_WIN_MSI_SCRIPT=$top/packaging/windows/msi.py \
  FUDENA_WIN_MSI_CONFIG=$build/packaging/windows/msi.json "$linux/tests/wine/wine_msi" || status=1
"$top/tests/wine/hardening.sh" "$build/stage/fudena" || status=1
"$top/tests/wine/signing.sh" "$build" || status=1
"$top/tests/wine/notices.sh" "$build" || status=1
# A signed build differs by its signatures, which the README says how to check.
if [ -z "${FUDENA_SIGN_PFX:-}" ]; then
  "$top/tests/wine/reproducible.sh" "$build" "$cache" || status=1
fi
exit $status
