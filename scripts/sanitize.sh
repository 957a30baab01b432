#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# Builds Fudena and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in a second
# build folder and runs the unit, GUI and end-to-end tests there. Any sanitizer report, in a test
# program or in a fudena started by an end-to-end test, fails the run.
# Usage: scripts/sanitize.sh [build-dir]   (default: build-asan beside build)
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build-asan}

cmake -S "$top" --preset sanitize -B "$build"
cmake --build "$build" --parallel

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$top/tests/sanitizers/lsan.supp"

# An end-to-end test does not always read fudena's exit code, and a report from fudena reaches
# only the test's output (its error channel is forwarded), so ctest's log of every test's output
# is searched as well. The long session measures resident memory, which the sanitizers' shadow
# memory and quarantine swamp, and it runs many times slower here.
log="$build/Testing/Temporary/LastTest.log"
status=0
ctest --test-dir "$build" --output-on-failure --parallel 2 -L 'unit|gui|e2e' \
  -E '^e2e\.test_longsession$' \
  --test-output-size-passed 16000000 --test-output-size-failed 16000000 || status=$?

reports=$(grep -nE 'ERROR: (Address|Leak)Sanitizer|SUMMARY: [A-Za-z]+Sanitizer|: runtime error: ' \
  "$log" || true)
if [ -n "$reports" ]; then
  echo "sanitize: sanitizer reports (full output: $log):" >&2
  printf '%s\n' "$reports" >&2
  status=1
fi
exit $status
