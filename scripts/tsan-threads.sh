#!/bin/sh
# The threads test under ThreadSanitizer: 8 threads x 1,000 parses, each compared with
# the same parse made alone, while the sanitizer watches every shared access.
#
#     sh scripts/tsan-threads.sh [CMAKE_ARGS...]     # e.g. -DANTLR2_SOURCE_DIR=...
#
# Configures build-tsan/ (BUILD_DIR overrides) with -DDB2_SANITIZE=thread, builds only
# the parser libraries and threads_test (the rest of the tree is not needed), and runs
# it; a data race or any other report stops it with a non-zero status.
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$src/build-tsan}
mkdir -p "$build"
cmake -S "$src" -B "$build" -G Ninja -DDB2_SANITIZE=thread "$@" >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target threads_test
# Kernels that randomise the address space more than the sanitizer expects make it
# fail at start; without randomisation it runs anywhere.
run=""
if command -v setarch >/dev/null 2>&1 && setarch "$(uname -m)" -R true 2>/dev/null; then
    run="setarch $(uname -m) -R"
fi
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
    $run "$build/bin/threads_test" --gtest_brief=1
echo "ThreadSanitizer: no report over threads_test"
