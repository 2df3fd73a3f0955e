#!/bin/sh
# Generates the benchmark scripts (deterministically) and measures lexing and parsing.
#   bench/run.sh [BUILD_DIR]        default build
# The realistic scripts come from the shared workload generator, so that the figures
# compare with other parsers measured on the same scripts:
#   w10m.sql      10 MB of DB2 version 8 statements of every kind
#   queries.sql   only its queries (SELECT and WITH statements)
#   known.sql     20 MB of statements every dialect's grammar has known from the start
#                 (transaction control, declare sections), with comments and layout
#   insert-*      one INSERT of 10,000, 20,000, 40,000 and 80,000 rows (time linear in rows)
#   nested-*      queries whose parentheses nest 5, 10, 20 and 40 deep in conditions,
#                 in expressions, in subqueries and in table references
#   lists-*       GRANT, REVOKE, COMMENT ON, DROP and SET INTEGRITY with lists of
#                 10,000 to 80,000 items (doubling)
#   procedure-*   SQL procedures whose body holds 2,500 to 20,000 statements, and whose
#                 IFs and blocks nest 50 to 400 deep (doubling)
#   compiled*-*   11.5's compiled bodies (compound statement, trigger, table function) of
#                 2,500 to 20,000 statements, and control statements nested 160 to 1,280 deep
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
data=$build/bench-data
gen=${GEN_WORKLOAD:-$root/../shared/bench/gen_workload.py}
bench=$build/bin/db2bench
mkdir -p "$data"

[ -f "$data/w10m.sql" ] || python3 "$gen" script --size 10M --out "$data/w10m.sql" 2>/dev/null
[ -f "$data/queries.sql" ] || python3 - "$data/w10m.sql" "$data/queries.sql" <<'PY'
import sys
statements = open(sys.argv[1]).read().split(";\n")
queries = [s for s in statements if s.lstrip().upper().startswith(("SELECT", "WITH"))]
open(sys.argv[2], "w").write("".join(q + ";\n" for q in queries))
PY
[ -f "$data/known.sql" ] || python3 "$root/bench/gen_known.py" 20000000 > "$data/known.sql"
nested=""
for depth in 5 10 20 40; do
  for shape in where-bool where-arith select-arith subquery; do
    f=$data/nested-$shape-$depth.sql
    [ -f "$f" ] || python3 "$gen" nested --depth $depth --shape $shape --copies 200 --out "$f" 2>/dev/null
    nested="$nested $f"
  done
  f=$data/nested-table-$depth.sql
  [ -f "$f" ] || python3 "$root/bench/gen_nested_tables.py" $depth 200 > "$f"
  nested="$nested $f"
done

inserts=""
for rows in 10000 20000 40000 80000; do
  f=$data/insert-$rows.sql
  [ -f "$f" ] || python3 "$root/bench/gen_insert_rows.py" $rows > "$f"
  inserts="$inserts $f"
done

lists=""
for size in 10000 20000 40000 80000; do
  f=$data/lists-$size.sql
  [ -f "$f" ] || python3 "$root/bench/gen_long_lists.py" $size > "$f"
  lists="$lists $f"
done

echo "== lexer alone"
"$bench" --mode lex "$data/w10m.sql" "$data/known.sql"
echo "== full parse"
"$bench" --mode parse "$data/w10m.sql" "$data/queries.sql" "$data/known.sql"
echo "== nested parentheses (200 queries per file)"
"$bench" --mode parse $nested
echo "== one INSERT of many rows"
"$bench" --mode parse $inserts
echo "== long lists (time should double with the size)"
"$bench" --mode parse $lists

procedures=""
for size in 2500 5000 10000 20000; do
  f=$data/procedure-$size.sql
  [ -f "$f" ] || python3 "$root/bench/gen_bodies.py" procedure $size > "$f"
  procedures="$procedures $f"
done
for depth in 50 100 200 400; do
  f=$data/procedure-nested-$depth.sql
  [ -f "$f" ] || python3 "$root/bench/gen_bodies.py" procnested $depth > "$f"
  procedures="$procedures $f"
done
echo "== SQL procedure bodies (time should double with the size and the depth)"
"$bench" --mode parse $procedures

# The same growth in the compiled bodies of 11.5, and version 8's procedures beside them.
compiled=""
for kind in compiled compiledtrigger compiledfunction; do
  for size in 2500 5000 10000 20000; do
    f=$data/$kind-$size.sql
    [ -f "$f" ] || python3 "$root/bench/gen_bodies.py" $kind $size > "$f"
    compiled="$compiled $f"
  done
done
for depth in 160 320 640 1280; do
  f=$data/compilednested-$depth.sql
  [ -f "$f" ] || python3 "$root/bench/gen_bodies.py" compilednested $depth > "$f"
  compiled="$compiled $f"
done
echo "== compiled bodies of 11.5 (time should double with the size and the depth)"
"$bench" --dialect 11.5 --mode parse $compiled
echo "== the SQL procedure bodies in 11.5"
"$bench" --dialect 11.5 --mode parse $procedures

# The WebAssembly package under Node.js beside the native parse, in the same rounds
# (scripts/build-wasm.sh builds it; a round there includes the result's JSON).
wasm_package=$root/build/wasm/package
if [ -f "$wasm_package/index.js" ] && command -v node >/dev/null 2>&1; then
  echo "== the WebAssembly package under Node.js, beside the native parse"
  "$bench" --dialect 8 --mode parse "$data/w10m.sql"
  node "$root/bench/wasm_bench.mjs" --dialect 8 --package "$wasm_package" "$data/w10m.sql"
fi
