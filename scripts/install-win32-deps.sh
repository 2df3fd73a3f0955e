#!/bin/sh
# Installs what the 32-bit Windows build and its tests under Wine need, from Debian 12's
# packages, and fetches the source of the ANTLR 2 runtime into DEPS_DIR (default
# build/win32/deps; DEPS_DIR/antlr-cpp is its lib/cpp folder) for cross-compiling.
# Safe to run again: it installs only what is missing and keeps a tarball whose
# checksum is right.
#
#   sh scripts/install-win32-deps.sh [DEPS_DIR]
set -eu
cd "$(dirname "$0")/.."
deps_dir=${1:-build/win32/deps}

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# ---- Packages ----
# The Windows IDL files (for the type library) come with Wine's 32-bit development
# package; wine32 runs the 32-bit programs.  A newly added architecture leaves wine32
# missing, so the helper refreshes the package lists before installing.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
sh scripts/apt-install-missing.sh g++-mingw-w64-i686 mingw-w64-tools wine wine32:i386 libwine-dev:i386

# The Wine tests run once more in a Japanese locale (code page 932), which Wine takes
# from the C library's locale of that name.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\{0,1\}8'; then
  sh scripts/apt-install-missing.sh locales
  $SUDO localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi

# ---- ANTLR 2 runtime source ----
sh scripts/fetch-antlr-source.sh "$deps_dir"
