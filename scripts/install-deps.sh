#!/bin/sh
# Installs everything the build, the tool and the tests need, from Debian 12's packages.
set -eu
packages="antlr libantlr-dev default-jre-headless cmake ninja-build g++ python3
  libgtest-dev googletest libbenchmark-dev nlohmann-json3-dev libcli11-dev"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
fi
