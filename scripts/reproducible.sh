# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# Sourced by the commands that build what we ship: every build of one commit gives the same bytes.
# The dates that end up in files (archives, packages) are the last commit's, or the
# SOURCE_DATE_EPOCH given.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if git -C "$top" rev-parse --git-dir >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(git -C "$top" log -1 --format=%ct)
  elif [ -f "$top/.source-date-epoch" ]; then
    # A source archive carries the date of the commit it was made from.
    SOURCE_DATE_EPOCH=$(cat "$top/.source-date-epoch")
  else
    echo "no git history and no .source-date-epoch: set SOURCE_DATE_EPOCH" >&2
    exit 1
  fi
fi
export SOURCE_DATE_EPOCH
