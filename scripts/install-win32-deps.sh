#!/bin/sh
# Installs what the 32-bit Windows build and its tests under Wine need, from Debian 12's
# packages, and fetches the source of the ANTLR 2 runtime into DEPS_DIR (default
# build/win32/deps) for cross-compiling.  Safe to run again: it installs only what is
# missing and keeps a tarball whose checksum is right.
#
#   sh scripts/install-win32-deps.sh [DEPS_DIR]
set -eu
cd "$(dirname "$0")/.."
deps_dir=${1:-build/win32/deps}

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# ---- Packages ----
# The Windows IDL files (for the type library) come with Wine's 32-bit development
# package; wine32 runs the 32-bit programs.  A newly added architecture leaves wine32
# missing, so the helper refreshes the package lists before installing.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
sh scripts/apt-install-missing.sh g++-mingw-w64-i686 mingw-w64-tools wine wine32:i386 libwine-dev:i386

# ---- ANTLR 2 runtime source ----
# Debian's source package of antlr, original tarball only (its Debian diff is not
# served, so the build uses the installed, patched headers with the tarball's sources).
# The source index lives in a private apt configuration so that the machine's own
# sources stay as they are; its entry reuses the mirror and key the machine already
# uses for its release.
mkdir -p "$deps_dir"
deps_dir=$(cd "$deps_dir" && pwd)
if ls "$deps_dir"/antlr_*.orig.tar.gz >/dev/null 2>&1 && [ -f "$deps_dir/antlr.ok" ]; then
  exit 0
fi

apt_dir="$deps_dir/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
{
  # One-line entries: "deb [options] URI SUITE COMPONENTS..."
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk -v suite="$codename" '$1 == "deb" {
        i = 2; opts = ""
        if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts " " $i; i++ } opts = opts " " $i; i++ }
        if ($(i + 1) == suite) { $1 = "deb-src"; print }
      }'
  # deb822 entries: one stanza per paragraph.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v suite="$codename" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && uris != "") {
          n = split(uris, u, " ")
          for (k = 1; k <= n; k++)
            printf "deb-src%s %s %s main\n", (key != "" ? " [signed-by=" key "]" : ""), u[k], suite
        }
        types = suites = uris = key = ""
      }
      /^[ \t]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
      /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
      /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
      /^Signed-By:/ { sub(/^Signed-By:[ \t]*/, ""); key = $0 }
      /^Enabled:[ \t]*no/ { types = "" }
      END { flush() }' "$f"
  done
} | sort -u > "$apt_dir/sources.list"
[ -s "$apt_dir/sources.list" ] || { echo "no $codename entry among the apt sources" >&2; exit 1; }

apt_private() {
  apt-get -q \
    -o Dir::Etc::SourceList="$apt_dir/sources.list" \
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
    -o Dir::State::Lists="$apt_dir/lists" \
    -o Dir::Cache="$apt_dir/cache" \
    -o Debug::NoLocking=true \
    -o APT::Sandbox::User=root \
    "$@"
}
apt_private update
(cd "$deps_dir" && apt_private source --dsc-only --download-only antlr &&
  apt_private source --tar-only --download-only antlr)

dsc=$(ls "$deps_dir"/antlr_*.dsc | head -n 1)
tarball=$(ls "$deps_dir"/antlr_*.orig.tar.gz | head -n 1)
expected=$(awk -v name="$(basename "$tarball")" '
    /^Checksums-Sha256:/ { in_sums = 1; next }
    /^[^ ]/ { in_sums = 0 }
    in_sums && $3 == name { print $1 }' "$dsc")
actual=$(sha256sum "$tarball" | cut -d' ' -f1)
if [ -z "$expected" ] || [ "$expected" != "$actual" ]; then
  echo "checksum of $(basename "$tarball") does not match $(basename "$dsc")" >&2
  rm -f "$tarball"
  exit 1
fi
echo "$(basename "$tarball"): sha256 $actual matches $(basename "$dsc")"
touch "$deps_dir/antlr.ok"
