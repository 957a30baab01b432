#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# The brush and save benchmarks on both systems, side by side: the cross-built ones under Wine
# (called by `scripts/windows.sh bench`, which sets up Wine and its search path), the Linux ones
# from a release build in BUILD-WIN-DIR/linux-bench. Both write into the same memory-backed
# folder. Prints each benchmark's time on both and the ratio Windows / Linux.
# Usage: tests/wine/bench.sh BUILD-WIN-DIR
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:?usage: tests/wine/bench.sh build-win-dir}" && pwd)
linux=$build/linux-bench
out=$build/bench
mkdir -p "$out"

cmake -S "$top" --preset bench -B "$linux" >/dev/null
nice -n 19 cmake --build "$linux" --parallel "${FUDENA_JOBS:-2}" --target bench_brush bench_save

work=$(mktemp -d /dev/shm/fudena-bench-XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
# The results go to a file of their own: the save benchmark keeps the console for its ratios.
options=(--benchmark_repetitions="${FUDENA_BENCH_REPETITIONS:-5}"
  --benchmark_report_aggregates_only=true --benchmark_out_format=json)
for bench in bench_brush bench_save; do
  echo "bench: $bench on Linux"
  FUDENA_BENCH_DIR=$work "$linux/bench/$bench" "${options[@]}" \
    --benchmark_out="$out/$bench-linux.json"
  echo "bench: $bench under Wine"
  FUDENA_BENCH_DIR=$(winepath -w "$work") wine "$build/bench/$bench.exe" "${options[@]}" \
    --benchmark_out="$(winepath -w "$out/$bench-wine.json")"
done

python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
print(f"{'benchmark':58} {'Linux':>12} {'Wine':>12} {'Wine/Linux':>10}")
for bench in ("bench_brush", "bench_save"):
    runs = {}
    for side in ("linux", "wine"):
        with open(f"{out}/{bench}-{side}.json") as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("aggregate_name") == "median":
                    runs.setdefault(b["run_name"], {})[side] = (b["real_time"], b["time_unit"])
    for name, sides in runs.items():
        if len(sides) == 2:
            (l, unit), (w, _) = sides["linux"], sides["wine"]
            print(f"{name:58} {l:10.1f}{unit:>2} {w:10.1f}{unit:>2} {w / l:10.2f}")
PY
