#!/usr/bin/env bash
# Builds Fudena (installing what is missing) and runs every test: unit, GUI (offscreen) and
# end-to-end (each end-to-end test starts its own Xvfb, so no display is needed).
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh" "$top/build"

ctest --test-dir "$top/build" --output-on-failure --parallel 2
