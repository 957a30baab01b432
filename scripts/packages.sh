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

# Debian's source packages, each NAME=VERSION, into FOLDER exactly as fetched (the .dsc and the
# files it names), the missing ones only: from $FUDENA_DEBIAN_SOURCES where a corresponding-source
# archive brings them along, else downloaded, with a deb-src entry for the system's own mirror
# added where there is none. The first argument names the command in what it says.
dsc_in() { local version=${2#*=}; echo "$1/${2%%=*}_${version#*:}.dsc"; }
# The version of the source package the installed binary package PACKAGE was built from.
source_version() { dpkg-query -W -f='${source:Version}' "$1"; }
# The upstream version of NAME=VERSION: no epoch, no Debian revision.
upstream_of() { local version=${1#*=}; version=${version#*:}; echo "${version%-*}"; }
fetch_debian_sources() {
  local command=$1 folder=$2
  shift 2
  mkdir -p "$folder"
  local missing=() p
  for p in "$@"; do [ -f "$(dsc_in "$folder" "$p")" ] || missing+=("$p"); done
  ((${#missing[@]})) || return 0
  if [ -n "${FUDENA_DEBIAN_SOURCES:-}" ]; then
    cp "$FUDENA_DEBIAN_SOURCES"/* "$folder/"
    return
  fi
  if ! grep -rqs -E '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    [ "$(id -u)" = 0 ] || { echo "$command: no deb-src entry; run as root to add one." >&2; exit 1; }
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
        > /etc/apt/sources.list.d/fudena-deb-src.sources
    else
      grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
        > /etc/apt/sources.list.d/fudena-deb-src.list
    fi
    apt_update_waiting
  fi
  (cd "$folder" && apt-get source --download-only "${missing[@]}")
}

# A cache of libraries built from those sources is shared by whatever runs use its folder (a
# second clone, CI beside a developer): they take turns on CACHE.lock, so one that found the
# recipe changed never removes what another is building or using. The turn is held on fd 8 until
# the command ends; what it starts inside its own run finds HELD_VARIABLE naming the cache and
# shares the turn. The first argument names the command in what it says.
take_cache_turn() {
  local command=$1 cache=$2 held=$3
  [ "${!held:-}" = "$cache" ] && return
  exec 8>"$cache.lock"
  if ! flock -n 8; then
    echo "$command: waiting for another run that uses $cache"
    flock 8
  fi
  export "$held=$cache"
}
