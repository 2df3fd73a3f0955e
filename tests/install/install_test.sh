#!/bin/sh
# Installs the build into a temporary prefix and builds small programs against the
# installed headers and libraries, through find_package and through pkg-config: a C++20
# one on the C++ interface, and a C one on db2parse.h (static and shared); runs them.
#   sh install_test.sh BUILD_DIR CMAKE CXX CC LIBDIR [LINK_FLAGS]
# LINK_FLAGS (a sanitized build's -fsanitize=...) are used to compile the C program too.
set -eu
build=$1 cmake=$2 cxx=$3 cc=$4 libdir=$5 link_flags=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for f in bin/db2parse bin/db2-language-server include/db2parsers/ProcessorScript.hpp include/db2parse.h \
         "$libdir/libdb2parse.so.1" "$libdir/libdb2parse.so" "$libdir/libdb2parse.a" "$libdir/libdb2sql.a" \
         "$libdir/db2parsers/VxSDPar.so" share/man/man1/db2parse.1.gz share/man/man1/db2-language-server.1.gz \
         share/doc/db2parsers/copyright share/doc/db2parsers/changelog.gz share/doc/db2parsers-dev/copyright; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
soname=$(objdump -p "$prefix/$libdir/libdb2parse.so.1" | awk '$1 == "SONAME" { print $2 }')
[ "$soname" = libdb2parse.so.1 ] || { echo "libdb2parse.so.1 has the soname '$soname'"; exit 1; }
# The shared library shows the C functions and nothing of the C++ inside.
exported=$(nm -D --defined-only "$prefix/$libdir/libdb2parse.so.1" | awk '{ print $3 }' | grep -v '^db2parse_' || true)
[ -z "$exported" ] || { echo "libdb2parse.so.1 exports more than db2parse_*:"; echo "$exported" | head; exit 1; }
export LD_LIBRARY_PATH="$prefix/$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
expected='lines 1: SELECT
lines 2: command
lines 3: COMMIT'

# find_package
mkdir "$work/cmake"
cp "$here/consumer.cpp" "$here/consumer.c" "$work/cmake/"
cp "$here/CMakeLists.txt.in" "$work/cmake/CMakeLists.txt"
"$cmake" -S "$work/cmake" -B "$work/cmake/build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_EXE_LINKER_FLAGS="$link_flags" >/dev/null
"$cmake" --build "$work/cmake/build" >/dev/null
out=$("$work/cmake/build/consumer")
[ "$out" = "$expected" ] || { echo "find_package consumer printed: $out"; exit 1; }
"$work/cmake/build/c_consumer_static" >/dev/null || { echo "the C consumer linked statically failed"; exit 1; }
"$work/cmake/build/c_consumer_shared" >/dev/null || { echo "the C consumer linked to libdb2parse.so failed"; exit 1; }
ldd "$work/cmake/build/c_consumer_shared" | grep -q "libdb2parse.so.1 => $prefix" ||
  { echo "the shared C consumer does not load the installed libdb2parse.so.1"; exit 1; }

# pkg-config
command -v pkg-config >/dev/null || { echo "pkg-config is missing: sh scripts/install-deps.sh installs it"; exit 1; }
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
flags=$(pkg-config --cflags --libs db2parsers)
case " $flags " in *" -std="*) echo "the pkg-config file forces a language standard: $flags"; exit 1;; esac
# shellcheck disable=SC2086
"$cxx" -std=c++20 -o "$work/consumer" "$here/consumer.cpp" $flags $link_flags
out=$("$work/consumer")
[ "$out" = "$expected" ] || { echo "pkg-config consumer printed: $out"; exit 1; }
# shellcheck disable=SC2086
"$cc" -std=c99 -Wall -Werror -pedantic -pthread $link_flags -o "$work/c_consumer" "$here/consumer.c" \
  $(pkg-config --cflags --libs db2parse) $link_flags
"$work/c_consumer" || { echo "the pkg-config C consumer failed"; exit 1; }

# The installed tool runs from the prefix.
printf 'ECHO hi@ values 1@' | "$prefix/bin/db2parse" --terminator @ >/dev/null
echo "installed, and the consumers ran"
