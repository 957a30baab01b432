#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# Builds Fudena (installing what is missing) and runs every test: unit, GUI (offscreen) and
# end-to-end (each end-to-end test starts its own Xvfb, so no display is needed); then the unit,
# GUI and end-to-end tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# fuzzers for a bounded time. Any failure fails the whole run.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh" test "$top/build"

ctest --test-dir "$top/build" --output-on-failure --parallel 2
bash "$top/scripts/sanitize.sh"
bash "$top/scripts/fuzz.sh"

# The three stages above each stop the run on a failure; reaching here means all passed.
echo "stages: 3 passed, 0 failed"
