#!/bin/sh
# Installs the build into a temporary prefix and builds a small program against the
# installed headers and library, once through find_package and once through
# pkg-config, and runs both.
#   sh install_test.sh BUILD_DIR CMAKE CXX LIBDIR [LINK_FLAGS]
set -eu
build=$1 cmake=$2 cxx=$3 libdir=$4 link_flags=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for f in bin/db2parse bin/db2-language-server include/db2parsers/ProcessorScript.hpp; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
expected='lines 1: SELECT
lines 2: command
lines 3: COMMIT'

# find_package
mkdir "$work/cmake"
cp "$here/consumer.cpp" "$work/cmake/"
cp "$here/CMakeLists.txt.in" "$work/cmake/CMakeLists.txt"
"$cmake" -S "$work/cmake" -B "$work/cmake/build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_EXE_LINKER_FLAGS="$link_flags" >/dev/null
"$cmake" --build "$work/cmake/build" >/dev/null
out=$("$work/cmake/build/consumer")
[ "$out" = "$expected" ] || { echo "find_package consumer printed: $out"; exit 1; }

# pkg-config
command -v pkg-config >/dev/null || { echo "pkg-config is missing: sh scripts/install-deps.sh installs it"; exit 1; }
flags=$(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --cflags --libs db2parsers)
# shellcheck disable=SC2086
"$cxx" -o "$work/consumer" "$here/consumer.cpp" $flags $link_flags
out=$("$work/consumer")
[ "$out" = "$expected" ] || { echo "pkg-config consumer printed: $out"; exit 1; }

# The installed tool runs from the prefix.
printf 'ECHO hi@ values 1@' | "$prefix/bin/db2parse" --terminator @ >/dev/null
echo "installed, and both consumers ran"
