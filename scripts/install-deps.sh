#!/bin/sh
# Installs everything the build, the tool and the tests need, from Debian 12's packages.
set -eu
exec sh "$(dirname "$0")/apt-install-missing.sh" antlr libantlr-dev default-jre-headless \
  cmake ninja-build g++ python3 libgtest-dev googletest libbenchmark-dev \
  nlohmann-json3-dev libcli11-dev neovim pkg-config patch \
  python3-jsonschema python3-rfc3987 \
  python3-pytest python3-setuptools python3-wheel python3-pip python3-dask python3-distributed
