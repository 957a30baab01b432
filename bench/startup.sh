#!/usr/bin/env bash
# Start-up time to the first shown window and resident memory once shown: fudena against a bare
# Qt window with the same menu bar and tool bar, run alternately on a private Xvfb.
# Usage: bench/startup.sh [build-dir] [rounds]
set -euo pipefail
build=${1:-build}
rounds=${2:-20}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
cp "$build/app/fudena" "$work/fudena"   # its settings file stays in the scratch folder

# Prints "milliseconds-to-visible resident-kB" for one start of the program.
measure() {
  local start end pid rss
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  # Poll without pause: xdotool's own --sync waits half a second between looks.
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do :; done
  end=$(date +%s%N)
  sleep 0.3  # let the first paint finish before reading memory
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$(( (end - start) / 1000000 )) $rss"
}

: >"$work/fudena.txt"; : >"$work/bare.txt"
for _ in $(seq "$rounds"); do
  measure "$work/fudena" >>"$work/fudena.txt"
  measure "$build/bench/startup_bare_window" >>"$work/bare.txt"
done

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ft=$(cut -d' ' -f1 "$work/fudena.txt" | median); bt=$(cut -d' ' -f1 "$work/bare.txt" | median)
fm=$(cut -d' ' -f2 "$work/fudena.txt" | median); bm=$(cut -d' ' -f2 "$work/bare.txt" | median)
echo "start-up to visible, median of $rounds: fudena ${ft} ms, bare ${bt} ms, ratio $(awk "BEGIN {printf \"%.2f\", $ft/$bt}")"
echo "resident memory, median: fudena ${fm} kB, bare ${bm} kB, ratio $(awk "BEGIN {printf \"%.2f\", $fm/$bm}")"
