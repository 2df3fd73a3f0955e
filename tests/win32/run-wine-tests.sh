#!/bin/sh
# Registers VxSDPar.dll with regsvr32 under Wine (32-bit, no display), runs the test
# client against it (in the prefix's locale, then in a Japanese one), unregisters it and checks that nothing of ours is left.  The Wine
# prefix is made anew in OUT_DIR/wine for every run.
#
#   sh tests/win32/run-wine-tests.sh [OUT_DIR]     (default build/win32)
set -eu
out=$(cd "${1:-build/win32}" && pwd)
export WINEARCH=win32 WINEDEBUG=-all WINEPREFIX="$out/wine" WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
rm -rf "$WINEPREFIX"
wineboot --init >/dev/null 2>&1

status=0
step() {
  echo "+ $*"
  "$@" || { echo "FAILED: $*"; status=1; }
}
cd "$out"
step wine regsvr32 /s VxSDPar.dll
step wine vxsdpar_client.exe registered VxSDPar.dll
# A code page of two bytes per character: text and positions must survive it.
step env LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine vxsdpar_client.exe registered VxSDPar.dll
step wine regsvr32 /u /s VxSDPar.dll
step wine vxsdpar_client.exe unregistered
wineserver -k 2>/dev/null || true
exit $status
