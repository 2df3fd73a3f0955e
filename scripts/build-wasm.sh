#!/bin/sh
# Builds the parsers as WebAssembly with Debian's Emscripten and writes build/wasm/:
#   package/        the npm package: index.js, index.d.ts, db2parse-core.mjs and .wasm
#   db2parse-wasm-VERSION.tgz   what `npm pack` makes of it
#   web/            the editor page, bundled (web/)
# then runs the package's tests under Node.js and the page's in headless Chromium
# (skipped with --no-test).
#
#   sh scripts/build-wasm.sh [--no-test]
# ANTLR_DEPS_DIR names where the ANTLR 2 runtime's source is fetched to (default
# build/antlr-deps, where the native build keeps it).
set -eu
cd "$(dirname "$0")/.."
run_tests=yes
if [ "${1:-}" = "--no-test" ]; then
  run_tests=no
  shift
fi
out=build/wasm

sh scripts/install-deps.sh
# Debian's Emscripten runs its JavaScript tools with the machine's Node.js; a Node.js
# that is not Debian's own does not look in Debian's folder of Node modules, where
# its acorn is.
sh scripts/apt-install-missing.sh emscripten
command -v npm >/dev/null 2>&1 || sh scripts/apt-install-missing.sh nodejs npm
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

deps=${ANTLR_DEPS_DIR:-build/antlr-deps}
sh scripts/fetch-antlr-source.sh "$deps"
runtime=$(cd "$deps/antlr-cpp" && pwd)

emcmake cmake -S . -B "$out/cmake" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O3 -DNDEBUG" \
  -DANTLR2_SOURCE_DIR="$runtime" >"$out.configure.log" 2>&1 || { cat "$out.configure.log"; exit 1; }
cmake --build "$out/cmake" --target db2parse_wasm -j2

# ---- The npm package ----
rm -rf "$out/package"
mkdir -p "$out/package"
cp wasm/package/package.json wasm/package/index.js wasm/package/index.d.ts "$out/package/"
cp -r wasm/package/test "$out/package/"
cp "$out/cmake/bin/db2parse-core.mjs" "$out/cmake/bin/db2parse-core.wasm" "$out/package/"
(cd "$out" && rm -f db2parse-wasm-*.tgz && npm pack --silent ./package >/dev/null)
echo "built $out/package and $(ls "$out"/db2parse-wasm-*.tgz)"

# ---- The editor page ----
# CodeMirror, esbuild and puppeteer-core at the versions web/package-lock.json holds.
(cd web && npm ci --no-audit --no-fund --loglevel=error)
node web/build.mjs "$out/web" "$out/package"

if [ "$run_tests" = yes ]; then
  sh wasm/run-tests.sh "$out"
fi
