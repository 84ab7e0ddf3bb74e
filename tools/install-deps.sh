#!/bin/sh
# Installs every Debian package that building, running and testing the game need.
# Safe to run again: apt-get skips what is already there.
set -eu
PACKAGES="
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-liberation2
  libmp3lame-dev libmpg123-dev
  libchipmunk-dev libpugixml-dev libstb-dev
  libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev
  libutf8proc-dev libsecret-1-dev dbus-daemon
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  python3
"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
