#!/bin/sh
# Generates the benchmark scripts (deterministically) and measures lexing and parsing.
#   bench/run.sh [BUILD_DIR]        default build
# The realistic scripts come from the shared workload generator, so that the figures
# compare with other parsers measured on the same scripts; known.sql holds only
# statements every dialect's grammar knows today, with comments and whitespace.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
data=$build/bench-data
gen=${GEN_WORKLOAD:-$root/../shared/bench/gen_workload.py}
mkdir -p "$data"
[ -f "$data/w10m.sql" ] || python3 "$gen" script --size 10M --out "$data/w10m.sql"
[ -f "$data/known.sql" ] || python3 "$root/bench/gen_known.py" 20000000 > "$data/known.sql"
bench=$build/bin/db2bench
echo "== lexer alone"
"$bench" --mode lex "$data/w10m.sql" "$data/known.sql"
echo "== full parse"
"$bench" --mode parse "$data/w10m.sql" "$data/known.sql"
