#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT
# tests/sbom/validate.sh FILE...: validates each SBOM against the published CycloneDX 1.5 schema.
# The validator's packages come from the npm registry at the versions package-lock.json pins,
# installed once beside this script.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
(
  flock 9
  if [ ! -f "$here/node_modules/.package-lock.json" ]; then
    (cd "$here" && npm ci --legacy-peer-deps --omit=optional --no-audit --no-fund --loglevel=error)
  fi
) 9>"$here/.install.lock"
node "$here/validate.mjs" "$@"
