#!/bin/sh
# How far the grammar-aware inputs get against the dictionary alone: two runs of the
# same target for the same time from fresh corpora, one from a single empty statement
# with the dictionary, one from generate.py's scripts with the dictionary and the
# grammar-aware mutator.  Prints the edges and features each reached.
#
#   sh fuzz/compare_generator.sh [SECONDS] [TARGET]      (defaults: 300, db28)
#
# Uses the targets and seeds run.sh built and wrote (BUILD_DIR, default build-fuzz).
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-300}
target=${2:-db28}
build=${BUILD_DIR:-build-fuzz}
root=$PWD
cd "$build/fuzz"
[ -d seeds-gen ] || python3 "$root/fuzz/generate.py" "$root" seeds-gen 2000
[ -f pool.txt ] || python3 "$root/fuzz/generate.py" "$root" --pool pool.txt
rm -rf compare && mkdir -p compare/dict compare/dict-seed compare/grammar
printf '\003;\n' >compare/dict-seed/empty
run() {
  name=$1
  shift
  "$@" -dict=db2.dict -max_len=4096 -timeout=10 -rss_limit_mb=2048 -max_total_time="$seconds" \
    -print_final_stats=1 -artifact_prefix=compare/ >"compare/$name.log" 2>&1 || true
  edges=$(sed -n 's/.* cov: \([0-9]*\) ft: .*/\1/p' "compare/$name.log" | tail -1)
  features=$(sed -n 's/.* ft: \([0-9]*\) .*/\1/p' "compare/$name.log" | tail -1)
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "compare/$name.log" | tail -1)
  printf '%-32s edges %6s  features %7s  executions %s\n' "$name" "${edges:-?}" "${features:-?}" "${execs:-?}"
}
run "dictionary alone" env DB2_FUZZ_POOL= "../bin/fuzz_$target" compare/dict compare/dict-seed
run "generator seeds and mutator" env DB2_FUZZ_POOL="$PWD/pool.txt" "../bin/fuzz_$target" compare/grammar seeds-gen
