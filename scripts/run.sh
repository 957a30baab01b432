#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# Builds Fudena (installing what is missing) and starts it on the current display.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh" run "$top/build-run"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<MSG
Fudena is built, but there is no display to show it on (DISPLAY is not set).
To run it on a virtual X server:
  Xvfb :99 -screen 0 1280x1024x24 &
  DISPLAY=:99 $top/build-run/app/fudena
MSG
  exit 1
fi
exec "$top/build-run/app/fudena"
