#!/bin/sh
# Fetches the source of the ANTLR 2 C++ runtime into DEPS_DIR (default build/deps) and
# unpacks its lib/cpp folder into DEPS_DIR/antlr-cpp.  Both the Linux build (which
# compiles the runtime with the patches in cmake/antlr-runtime instead of linking
# Debian's libantlr.a) and the 32-bit Windows build use it.  Safe to run again: it keeps
# a tarball whose checksum is right.  Needs network access to the machine's Debian
# mirror; exits non-zero when the source cannot be had.
#
#   sh scripts/fetch-antlr-source.sh [DEPS_DIR]
set -eu
cd "$(dirname "$0")/.."
deps_dir=${1:-build/deps}

# ---- ANTLR 2 runtime source ----
# Debian's source package of antlr, original tarball only (its Debian diff is not
# served, so the build uses the installed, patched headers with the tarball's sources).
# The source index lives in a private apt configuration so that the machine's own
# sources stay as they are; its entry reuses the mirror and key the machine already
# uses for its release.
mkdir -p "$deps_dir"
deps_dir=$(cd "$deps_dir" && pwd)
runtime="$deps_dir/antlr-cpp"

# The runtime's C++ sources, from the checked tarball.
unpack() {
  [ -f "$runtime/src/CharScanner.cpp" ] && return 0
  tarball=$(ls "$deps_dir"/antlr_*.orig.tar.gz | head -n 1)
  rm -rf "$runtime.tmp" && mkdir -p "$runtime.tmp"
  tar -xzf "$tarball" -C "$runtime.tmp" --strip-components=3 --wildcards '*/lib/cpp/*'
  rm -rf "$runtime" && mv "$runtime.tmp" "$runtime"
}

if ls "$deps_dir"/antlr_*.orig.tar.gz >/dev/null 2>&1 && [ -f "$deps_dir/antlr.ok" ]; then
  unpack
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
unpack
