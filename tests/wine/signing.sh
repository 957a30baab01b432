#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# Signing, as a release is signed: a throwaway certificate (made here, valid two days, never
# kept), the Windows folder packed again with it into a folder of its own, and every file the
# build made checked with osslsigncode against that certificate. A wrong password must stop the
# packing, and an unsigned program must fail the same check, so the check can fail at all.
# Usage: tests/wine/signing.sh BUILD-WIN-DIR
set -uo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:?usage: tests/wine/signing.sh build-win-dir}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "signing: FAILED: $*"; failures=$((failures + 1)); }

# shellcheck source=/dev/null
. "$build/packaging/windows/names.sh"
password=$(openssl rand -hex 16)
openssl req -x509 -newkey rsa:3072 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
  -subj "/CN=Fudena test signer" -addext "extendedKeyUsage=codeSigning" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.pfx" \
  -passout fd:3 3<<<"$password"

verify() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.txt" 2>&1; }

if ! FUDENA_SIGN_PFX=$work/cert.pfx FUDENA_SIGN_PASSWORD=$password \
  FUDENA_WIN_PACKAGE_DIR=$work/out bash "$top/scripts/windows.sh" package; then
  fail "packing with a certificate"
fi
stage=$work/out/stage/fudena
for file in "$stage/fudena.exe" "$stage"/Qt6*.dll "$stage"/platforms/*.dll "$stage"/styles/*.dll \
  "$work/out/$setup_name" "$work/out/$msi_name"; do
  if verify "$file"; then
    echo "signed and verified: ${file#"$work/out/"}"
  else
    fail "$file is not signed by the test certificate:"
    cat "$work/verify.txt"
  fi
done
verify "$build/stage/fudena/fudena.exe" && fail "an unsigned fudena.exe passed the check"

# A signed file is the unsigned build's file and a signature: the signature taken from it and put
# on the unsigned build's file gives the signed file, byte for byte (what the README tells a user
# to check against a build of their own; osslsigncode complains there of the throwaway
# certificate, which no one trusts, and the bytes decide).
for file in fudena.exe Qt6Core.dll platforms/qwindows.dll; do
  osslsigncode extract-signature -in "$stage/$file" -out "$work/signature" >/dev/null 2>&1
  osslsigncode attach-signature -sigin "$work/signature" -in "$build/stage/fudena/$file" \
    -out "$work/attached" >/dev/null 2>&1
  if cmp -s "$work/attached" "$stage/$file"; then
    echo "the unsigned build's $file with the signature attached is the signed file"
  else
    fail "$file: the unsigned build's file with the signature attached differs from the signed one"
  fi
  rm -f "$work/signature" "$work/attached"
done

if FUDENA_SIGN_PFX=$work/cert.pfx FUDENA_SIGN_PASSWORD=wrong \
  FUDENA_WIN_PACKAGE_DIR=$work/wrong bash "$top/scripts/windows.sh" package >"$work/wrong.txt" 2>&1; then
  fail "packing went on with a wrong password:"
  cat "$work/wrong.txt"
fi

if ((failures)); then
  echo "signing: $failures check(s) failed"
  exit 1
fi
echo "signing: every file verified"
