#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# Builds the libFuzzer targets with clang in build-fuzz and runs each for a bounded time on a
# copy of its seed corpus in fuzz/corpus/ (the repository's corpus never grows by itself).
# Any crash, hang, leak, failed invariant or sanitizer report fails the run; the input that
# caused it is kept in build-fuzz/artifacts/ and belongs in the unit tests.
# Usage: scripts/fuzz.sh [seconds-per-target]   (default: $FUZZ_SECONDS, else 60)
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$top/build-fuzz  # the fuzz preset's folder (CMakePresets.json)
seconds=${1:-${FUZZ_SECONDS:-60}}
# Every fuzz/fuzz_<name>.cpp is a target, as fuzz/CMakeLists.txt builds them.
targets=()
for source in "$top"/fuzz/fuzz_*.cpp; do
  name=${source##*/fuzz_}
  targets+=("${name%.cpp}")
done

cmake -S "$top" --preset fuzz
cmake --build --preset fuzz --parallel

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

# A RAM disk where there is one: the settings file target replaces and syncs a file per input.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tmp"
export TMPDIR=$work/tmp
mkdir -p "$build/artifacts"

# Each target runs on one core for its whole time; as many run at once as there are cores.
fuzz_target() {
  local name=$1
  mkdir -p "$work/$name"
  cp -R "$top/fuzz/corpus/$name/." "$work/$name/"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$build/artifacts/$name-")
  if [ -f "$top/fuzz/$name.dict" ]; then
    options+=(-dict="$top/fuzz/$name.dict")
  fi
  local status=0
  "$build/fuzz/fuzz_$name" "${options[@]}" "$work/$name" >"$work/$name.log" 2>&1 || status=$?
  echo "$status" >"$work/$name.status"
}
cores=$(nproc)
for name in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= cores)); do wait -n || true; done
  echo "fuzz: $name for ${seconds}s"
  fuzz_target "$name" &
done
wait

failed=()
for name in "${targets[@]}"; do
  if [ "$(cat "$work/$name.status" 2>/dev/null)" != 0 ]; then
    tail -n 60 "$work/$name.log" >&2
    failed+=("$name")
  else
    echo "fuzz: $name"
    grep -E '^stat::(number_of_executed_units|new_units_added)|Done [0-9]+ runs' \
      "$work/$name.log" || true
  fi
done

if ((${#failed[@]})); then
  echo "fuzz: FAILED: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
echo "fuzz: all targets passed"
