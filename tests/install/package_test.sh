#!/bin/sh
# Builds the .deb packages of a build, checks what each holds and says about itself,
# unpacks both into a folder and builds the C and C++ consumers against what they hold.
#   sh package_test.sh BUILD_DIR CPACK CXX CC [LINK_FLAGS]
set -eu
build=$1 cpack=$2 cxx=$3 cc=$4 link_flags=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
tools=$(ls "$work"/out/db2parsers_*.deb) dev=$(ls "$work"/out/db2parsers-dev_*.deb)
field() { dpkg-deb -f "$1" "$2"; }
fail() { echo "$*"; exit 1; }

for deb in "$tools" "$dev"; do
  case $(field "$deb" Maintainer) in *@localhost*|"") fail "$deb: maintainer '$(field "$deb" Maintainer)'";; esac
  package=$(field "$deb" Package)
  dpkg-deb -c "$deb" | grep -q "usr/share/doc/$package/copyright\$" || fail "$package: no copyright file"
  dpkg-deb -c "$deb" | grep -q "usr/share/doc/$package/changelog.gz\$" || fail "$package: no changelog"
done
field "$dev" Depends | grep -q "db2parsers (= $(field "$tools" Version))" || fail "the -dev package does not depend on the tools"
# Programs, manual pages, the shared libraries in the tools package; headers and static
# libraries only in the -dev one.
listing() { dpkg-deb -c "$1" | awk '{ print $6 }'; }
for f in usr/bin/db2parse usr/bin/db2-language-server usr/share/man/man1/db2parse.1.gz \
         usr/share/man/man1/db2-language-server.1.gz usr/lib/libdb2parse.so.1 usr/lib/db2parsers/VxSDPar.so; do
  listing "$tools" | grep -qx "./$f" || fail "the tools package lacks $f"
done
listing "$tools" | grep -E '\.(h|hpp|a)$' && fail "the tools package holds development files"
for f in usr/include/db2parse.h usr/lib/libdb2parse.a usr/lib/libdb2sql.a usr/lib/libdb2parse.so \
         usr/lib/pkgconfig/db2parse.pc usr/lib/cmake/DB2Parsers/DB2ParsersConfig.cmake; do
  listing "$dev" | grep -qx "./$f" || fail "the -dev package lacks $f"
done

dpkg-deb -x "$tools" "$work/root"
dpkg-deb -x "$dev" "$work/root"
zcat "$work/root/usr/share/man/man1/db2parse.1.gz" | grep -q -- '--dialect' || fail "the manual page of db2parse lists no options"
export PKG_CONFIG_PATH="$work/root/usr/lib/pkgconfig"
export LD_LIBRARY_PATH="$work/root/usr/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
# shellcheck disable=SC2086
"$cc" -pthread $link_flags -o "$work/c_consumer" "$here/consumer.c" $(pkg-config --cflags --libs db2parse) $link_flags
"$work/c_consumer" >/dev/null || fail "the C consumer of the packages failed"
# shellcheck disable=SC2086
"$cxx" -std=c++20 -o "$work/consumer" "$here/consumer.cpp" $(pkg-config --cflags --libs db2parsers) $link_flags
"$work/consumer" >/dev/null || fail "the C++ consumer of the packages failed"
echo "both packages built and used"
