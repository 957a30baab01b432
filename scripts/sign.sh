#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# Signs Windows programs and libraries in place with Authenticode (osslsigncode):
#   FUDENA_SIGN_PFX=cert.pfx FUDENA_SIGN_PASSWORD=… bash scripts/sign.sh FILE…
# FUDENA_SIGN_PFX names a PKCS#12 file with the certificate and its private key;
# FUDENA_SIGN_PASSWORD is its password (may be empty); FUDENA_SIGN_TIMESTAMP, when set, is the
# address of an RFC 3161 time-stamp server, so the signature outlives the certificate.
# The password reaches osslsigncode through a pipe, never on a command line that other users
# can read.
set -euo pipefail

pfx=${FUDENA_SIGN_PFX:?FUDENA_SIGN_PFX names no certificate}
[ -f "$pfx" ] || { echo "sign: no certificate at $pfx" >&2; exit 1; }
timestamp=()
[ -z "${FUDENA_SIGN_TIMESTAMP:-}" ] || timestamp=(-ts "$FUDENA_SIGN_TIMESTAMP")

# Signs $1 into $2; the rest are osslsigncode's options for the password.
osslsign() {
  local in=$1 out=$2
  shift 2
  osslsigncode sign -pkcs12 "$pfx" "$@" -h sha256 -n Fudena "${timestamp[@]}" -in "$in" \
    -out "$out" >/dev/null
}

for file in "$@"; do
  # osslsigncode writes a new file of its own; a folder beside the original holds it until it
  # takes the original's place whole, with the original's permissions.
  work=$(mktemp -d "$(dirname "$file")/.signing.XXXXXX")
  signed=$work/$(basename "$file")
  # A certificate without a password is read without one: osslsigncode takes an empty
  # password file for a failed read.
  status=0
  if [ -n "${FUDENA_SIGN_PASSWORD:-}" ]; then
    osslsign "$file" "$signed" -readpass <(printf '%s' "$FUDENA_SIGN_PASSWORD") || status=$?
  else
    osslsign "$file" "$signed" || status=$?
  fi
  if ((status)); then
    rm -rf "$work"
    echo "sign: could not sign $file" >&2
    exit 1
  fi
  chmod --reference="$file" "$signed"
  mv -f "$signed" "$file"
  rmdir "$work"
  echo "signed: $file"
done
