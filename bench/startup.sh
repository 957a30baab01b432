#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# Start-up time to the first shown window and resident memory once shown: fudena against a bare
# Qt window with the same menu bar and tool bar, run alternately on a private Xvfb.
# Usage: bench/startup.sh [build-dir] [rounds]
# Each wait (for Xvfb, for a window) gives up after $STARTUP_BOUND seconds, 30 unless set.
set -euo pipefail
build=${1:-build}
rounds=${2:-20}
# How long a start may take before the run gives up on it, in seconds.
bound=${STARTUP_BOUND:-30}
for program in "$build/app/fudena" "$build/bench/startup_bare_window"; do
  if [ ! -x "$program" ]; then
    echo "startup.sh: $program is not built (cmake --preset bench && cmake --build --preset bench)" >&2
    exit 1
  fi
done

xvfb=
work=$(mktemp -d)
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

# Alive and not yet a zombie waiting to be reaped.
running() { kill -0 "$1" 2>/dev/null && ! grep -qs '^State:[[:space:]]*Z' "/proc/$1/status"; }

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset &
xvfb=$!
exec 3>&-
# Xvfb writes its display number once it takes clients.
deadline=$((SECONDS + bound))
until [ -s "$work/display" ]; do
  if ! running "$xvfb" || ((SECONDS >= deadline)); then
    echo "startup.sh: waited ${bound}s for Xvfb's display number; Xvfb $(running "$xvfb" &&
      echo "still runs" || echo "has exited")" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
cp "$build/app/fudena" "$work/fudena"   # its settings file stays in the scratch folder

# Prints "milliseconds-to-visible resident-kB" for one start of the program.
measure() {
  local start end pid rss deadline
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  deadline=$((SECONDS + bound))
  # Poll without pause: xdotool's own --sync waits half a second between looks.
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
    if ! running "$pid"; then
      local status=0
      wait "$pid" || status=$?
      echo "startup.sh: $1 exited with status $status before it showed a window" >&2
      return 1
    fi
    if ((SECONDS >= deadline)); then
      echo "startup.sh: waited ${bound}s for a visible window of $1 (pid $pid); none came" >&2
      kill "$pid"; wait "$pid" 2>/dev/null || true
      return 1
    fi
  done
  end=$(date +%s%N)
  sleep 0.3  # the measure of memory is taken a fixed moment after the first paint began
  if ! rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null) || [ -z "$rss" ]; then
    echo "startup.sh: $1 exited right after it showed its window" >&2
    return 1
  fi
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
