#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT
# record_link.sh FILE COMMAND...: runs the link COMMAND with what it prints on standard output
# kept in FILE. Linked with the linker's --trace, that is every object and archive member that
# went into the program, which packaging/notices.py reads to name what the browser build holds.
# CMake puts it before the link command (RULE_LAUNCH_LINK).
set -eu
out=$1
shift
"$@" > "$out.tmp"
mv "$out.tmp" "$out"
