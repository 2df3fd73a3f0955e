#!/bin/sh
# Builds the fuzz targets with clang, ASan and UBSan, writes their seeds and
# dictionaries, and fuzzes each target in turn, continuing from the kept corpus.
#
#   sh fuzz/run.sh [SECONDS] [TARGET...]        (defaults: 600 s per target, all targets)
#
#   targets: db26 db271 db272 db28 db2115 (one dialect each), processor (processor scripts),
#            lsp (the language server's message layer), capi (the C interface)
#   BUILD_DIR (build-fuzz), MAX_LEN (4096), NO_BUILD=1 (use the targets as built),
#   KEEP=0 (do not merge what was found into fuzz/corpus/)
#
# Every target starts from fuzz/corpus/TARGET plus the seeds, and at the end of its run
# the kept corpus becomes the smallest set of inputs that adds to the seeds' coverage
# what the kept corpus and the run found (-merge=1).  Findings land in
# BUILD_DIR/fuzz/crashes/TARGET/; reproduce one with BUILD_DIR/bin/fuzz_TARGET FILE.
# At the end a table gives, per target, the executions, the coverage (edges and
# features) at the start and the end, the corpus size and the findings.
set -eu
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-600}
[ $# -gt 0 ] && shift
targets=${*:-db26 db271 db272 db28 db2115 processor lsp capi}
build=${BUILD_DIR:-build-fuzz}
max_len=${MAX_LEN:-4096}

if [ "${NO_BUILD:-0}" != 1 ]; then
  sh scripts/install-deps.sh
  sh scripts/install-fuzz-deps.sh
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DDB2_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
  for target in $targets; do
    cmake --build "$build" -j2 --target "fuzz_$target"
  done
fi
python3 fuzz/make_seeds.py . "$build/fuzz"
rm -rf "$build/fuzz/seeds-gen"
python3 fuzz/generate.py . "$build/fuzz/seeds-gen" 2000
python3 fuzz/generate.py . --pool "$build/fuzz/pool.txt"
cd "$build/fuzz"
summary=summary.txt
printf '%-10s %12s %10s %10s %10s %8s %9s %s\n' target executions exec/s "cov start" "cov end" ft files findings >"$summary"
for target in $targets; do
  kept="$root/fuzz/corpus/$target"
  mkdir -p "$kept" "work/$target" "crashes/$target"
  if [ "$target" = lsp ]; then
    seeds=seeds-lsp dict=lsp.dict
  else
    seeds="seeds seeds-gen" dict=db2.dict
  fi
  log="log-$target.txt"
  before=$(ls "crashes/$target" | wc -l)
  # New inputs go into work/TARGET; the kept corpus is read only until the merge.
  # shellcheck disable=SC2086
  DB2_FUZZ_POOL=$PWD/pool.txt "../bin/fuzz_$target" -dict="$dict" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="crashes/$target/" \
    "work/$target" "$kept" $seeds >"$log" 2>&1 || true
  after=$(ls "crashes/$target" | wc -l)
  if [ "${KEEP:-1}" != 0 ]; then
    # The seeds come with every run: the kept corpus holds only what they do not cover.
    rm -rf "merged/$target" && mkdir -p "merged/$target"
    for dir in $seeds; do cp "$dir"/* "merged/$target/"; done
    ls "merged/$target" >"merged/$target.seeds"
    "../bin/fuzz_$target" -merge=1 -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
      "merged/$target" "$kept" "work/$target" >"merge-$target.txt" 2>&1
    (cd "merged/$target" && xargs rm -f <"../$target.seeds")
    rm -rf "$kept" && mv "merged/$target" "$kept" && touch "$kept/.keep"
    rm -rf "work/$target" && mkdir -p "work/$target"
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  start=$(sed -n 's/.*INITED cov: \([0-9]*\).*/\1/p' "$log" | head -1)
  end=$(sed -n 's/.* cov: \([0-9]*\) ft: .*/\1/p' "$log" | tail -1)
  features=$(sed -n 's/.* ft: \([0-9]*\) .*/\1/p' "$log" | tail -1)
  files=$(ls "$kept" | wc -l)
  printf '%-10s %12s %10s %10s %10s %8s %9s %s\n' "$target" "${execs:-?}" "${rate:-?}" "${start:-?}" \
    "${end:-?}" "${features:-?}" "$files" "$((after - before))" >>"$summary"
done
cat "$summary"
echo "kept corpus: $(du -sh "$root/fuzz/corpus" | cut -f1); findings in $build/fuzz/crashes/"
