#!/bin/sh
# Runs the tests of the WebAssembly build in OUT_DIR (default build/wasm): the npm
# package's under Node.js, then the editor page's in headless Chromium, whose
# screenshots go to OUT_DIR/screenshots.
#
#   sh wasm/run-tests.sh [OUT_DIR]
set -eu
cd "$(dirname "$0")/.."
out=${1:-build/wasm}
sh scripts/apt-install-missing.sh chromium
node --test "$out"/package/test/*.test.mjs
DB2_WEB_DIR="$out/web" DB2_SCREENSHOT_DIR="$out/screenshots" node --test web/test/*.test.mjs
