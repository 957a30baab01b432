#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# What the Windows folder's programs and libraries tell of their hardening, read with objdump:
#   - every .exe and .dll may be placed anywhere in the 64-bit address space and never runs its
#     data (DYNAMIC_BASE, HIGH_ENTROPY_VA, NX_COMPAT);
#   - what was built here (fudena.exe, Qt's libraries and plugins) calls the stack protector's
#     check; the compiler's runtime is Debian's own and is built without it.
# Usage: tests/wine/hardening.sh STAGED-FOLDER
set -uo pipefail

stage=${1:?usage: tests/wine/hardening.sh staged-folder}
objdump=x86_64-w64-mingw32-objdump
failures=0

while IFS= read -r file; do
  name=${file#"$stage/"}
  headers=$("$objdump" -p "$file")
  flags=$(grep -A12 '^DllCharacteristics' <<<"$headers" | grep -oE 'HIGH_ENTROPY_VA|DYNAMIC_BASE|NX_COMPAT' | sort | tr '\n' ' ')
  protected=no
  # Imported, not merely offered: libssp-0.dll itself exports the check.
  awk '/^The Import Tables/ { on = 1 } /^(There is an export table|The Export Tables|PE File Base Relocations)/ { on = 0 } on' <<<"$headers" |
    grep -E '__stack_chk_(fail|guard)' >/dev/null && protected=yes
  printf '%-36s %s stack protector: %s\n' "$name" "$flags" "$protected"
  if [ "$flags" != "DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT " ]; then
    echo "hardening: FAILED: $name lacks one of DYNAMIC_BASE, HIGH_ENTROPY_VA, NX_COMPAT"
    failures=$((failures + 1))
  fi
  case $name in
    fudena.exe | Qt6*.dll | platforms/* | styles/*)
      if [ "$protected" != yes ]; then
        echo "hardening: FAILED: $name was built without the stack protector"
        failures=$((failures + 1))
      fi
      ;;
  esac
done < <(find "$stage" -type f \( -name '*.exe' -o -name '*.dll' \) | sort)

if ((failures)); then
  echo "hardening: $failures check(s) failed"
  exit 1
fi
echo "hardening: every program and library checked"
