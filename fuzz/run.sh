#!/bin/sh
# Builds the fuzz target with clang, ASan and UBSan, writes its seeds and dictionary,
# and fuzzes the parsers for a while.
#
#   sh fuzz/run.sh [SECONDS] [MAX_LEN] [BUILD_DIR]     (defaults: 600, 4096, build-fuzz)
#
# The corpus grows in BUILD_DIR/fuzz/corpus across runs; findings land in
# BUILD_DIR/fuzz/crashes/.  Reproduce one with: BUILD_DIR/bin/parse_fuzzer FILE
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-600}
max_len=${2:-4096}
build=${3:-build-fuzz}

sh scripts/install-deps.sh
sh scripts/install-fuzz-deps.sh
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DDB2_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j2 --target parse_fuzzer
python3 fuzz/make_seeds.py . "$build/fuzz"
cd "$build/fuzz"
mkdir -p corpus crashes
../bin/parse_fuzzer -jobs=1 -workers=1 -dict=db2.dict -max_len="$max_len" -timeout=10 \
  -rss_limit_mb=2048 -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=crashes/ \
  corpus seeds
