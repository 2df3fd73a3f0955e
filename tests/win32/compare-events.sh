#!/bin/sh
# The Linux module and the Windows DLL under Wine report the same events for the same
# scripts: tests/host/event_dump.cpp, built in both, parses every script of a folder with
# the four parser classes and writes every callback; the two outputs are compared script
# by script.
#
#   sh tests/win32/compare-events.sh [LINUX_BUILD] [WIN32_OUT] [FOLDER]
#     defaults: build, build/win32 (scripts/build-win32.sh), ../shared/corpus
#
# ALL_FILES=1 takes every file of the folder (a fuzz corpus), not only *.sql, *.db2,
# *.ddl and *.clp.  Prints the number of scripts compared and of those whose events
# differ (the first lines that differ for each), and exits with 1 if any differ.
set -eu
cd "$(dirname "$0")/../.."
linux=$(cd "${1:-build}" && pwd)
win=$(cd "${2:-build/win32}" && pwd)
folder=$(cd "${3:-../shared/corpus}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Paths relative to the folder, so that both programs print the same names.
if [ "${ALL_FILES:-0}" = 1 ]; then
  (cd "$folder" && find . -type f ! -name '.*' | sort) >"$work/list"
else
  (cd "$folder" && find . -type f \( -iname '*.sql' -o -iname '*.db2' -o -iname '*.ddl' -o -iname '*.clp' \) | sort) >"$work/list"
fi
count=$(wc -l <"$work/list")

(cd "$folder" && "$linux/bin/event_dump" "$linux/lib/VxSDPar.so" "$work/list" "$work/linux.txt")

export WINEARCH=win32 WINEDEBUG=-all WINEPREFIX="$win/wine-events" WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
[ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1
(cd "$folder" && wine "$win/vxsdpar_events.exe" "$(winepath -w "$win/VxSDPar.dll")" \
  "$(winepath -w "$work/list")" "$(winepath -w "$work/windows.txt")")
wineserver -k 2>/dev/null || true

python3 - "$work/linux.txt" "$work/windows.txt" "$count" <<'PY'
import sys

def blocks(path):
    out, name = {}, None
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        for line in f:
            if line.startswith("= "):
                name = line[2:].rstrip("\n").rsplit(" ", 1)[0]
                out.setdefault(name, [])
            out[name].append(line)
    return out

linux, windows = blocks(sys.argv[1]), blocks(sys.argv[2])
differ = 0
for name in sorted(set(linux) | set(windows)):
    a, b = linux.get(name, []), windows.get(name, [])
    if a != b:
        differ += 1
        first = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
        print(f"differs: {name} (event {first}: linux {a[first:first+1]} windows {b[first:first+1]})")
events = sum(len(v) for v in linux.values())
print(f"scripts listed {sys.argv[3]}, compared {len(set(linux) | set(windows))} "
      f"(4 parser classes each, {events} lines of events), differ {differ}")
sys.exit(1 if differ else 0)
PY
