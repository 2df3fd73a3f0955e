#!/bin/sh
# Builds the 32-bit Windows in-process server VxSDPar.dll and its test client with
# mingw-w64, leaves both in OUT_DIR (default build/win32), and runs the client's tests
# under Wine (skipped with --no-test).
#
#   sh scripts/build-win32.sh [--no-test] [OUT_DIR]
set -eu
cd "$(dirname "$0")/.."
run_tests=yes
if [ "${1:-}" = "--no-test" ]; then
  run_tests=no
  shift
fi
out=${1:-build/win32}

sh scripts/install-deps.sh
sh scripts/install-win32-deps.sh "$out/deps"

# The ANTLR 2 runtime's C++ sources (lib/cpp of the checked tarball).
runtime="$out/deps/antlr-cpp"

cmake -S . -B "$out/cmake" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DANTLR2_SOURCE_DIR="$(cd "$runtime" && pwd)"
cmake --build "$out/cmake" -j2
cp "$out/cmake/bin/VxSDPar.dll" "$out/cmake/bin/vxsdpar_client.exe" "$out/cmake/bin/vxsdpar_events.exe" "$out/"
echo "built $out/VxSDPar.dll and $out/vxsdpar_client.exe"

if [ "$run_tests" = yes ]; then
  sh tests/win32/run-wine-tests.sh "$out"
fi
