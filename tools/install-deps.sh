#!/bin/sh
# Installs every Debian package that building, running and testing the game need.
# Safe to run again: apt-get skips what is already there. As a user without sudo it lists what to
# install (as root) and stops.
set -eu
PACKAGES="
  build-essential cmake ninja-build pkg-config git ca-certificates
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-liberation2
  libmp3lame-dev libmpg123-dev
  libchipmunk-dev libpugixml-dev libstb-dev
  libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev
  libutf8proc-dev libsecret-1-dev dbus-daemon
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  python3
"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: these Debian packages are missing, and there is no sudo to install them:" >&2
    echo "  $missing" >&2
    echo "Install them as root, then run this again:" >&2
    echo "  su -c 'apt-get update && apt-get install -y --no-install-recommends$missing'" >&2
    exit 1
  fi
  SUDO="sudo"
fi
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
