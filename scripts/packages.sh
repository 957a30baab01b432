# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT

# Sourced by the commands: installs the Debian packages among its arguments that are missing,
# with one `apt-get update` before, and only as root (anyone else is told to run the command as
# root). The first argument names the command in what it says.
#
# A fresh machine may be running its own updates at first boot, and two of our commands may run
# side by side: both wait for the package manager's lock instead of failing at once.
apt_lock_wait=900
# apt 2.6 waits for dpkg's lock, but `apt-get update` gives up at once on the package lists'
# lock, which another `apt-get update` holds: try again while that is the reason, up to the wait.
apt_update_waiting() {
  local deadline=$((SECONDS + apt_lock_wait)) log
  log=$(mktemp)
  until apt-get -o DPkg::Lock::Timeout=$apt_lock_wait update 2>&1 | tee "$log"; [ "${PIPESTATUS[0]}" = 0 ]; do
    if ! grep -q 'Could not get lock' "$log" || ((SECONDS >= deadline)); then
      rm -f "$log"
      return 1
    fi
    sleep 5
  done
  rm -f "$log"
}
install_missing_packages() {
  local command=$1
  shift
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]})) || return 0
  echo "$command: installing ${missing[*]}"
  if [ "$(id -u)" != 0 ]; then
    echo "$command: these Debian packages are missing; run this command as root to install them." >&2
    exit 1
  fi
  apt_update_waiting
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=$apt_lock_wait install -y "${missing[@]}"
}
