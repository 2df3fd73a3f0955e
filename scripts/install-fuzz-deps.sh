#!/bin/sh
# Optional: what the fuzzing and sanitizer builds need on top of install-deps.sh
# (clang and its runtime libraries with libFuzzer).  CI does not fuzz.
set -eu
exec sh "$(dirname "$0")/apt-install-missing.sh" clang libclang-rt-14-dev
