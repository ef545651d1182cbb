#!/usr/bin/env bash
# check_deb.sh BUILD_DIR SOURCE_DIR CXX
# Makes the Debian package of the build with CPack (in a temporary folder, not
# in the build), checks its name and fields, unpacks it with dpkg -x into a
# fresh folder and runs the checks of check_tree.sh on what it holds under /usr.
set -euo pipefail
build=$1 source_dir=$2 cxx=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/zavoduzad-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
version=$(sed -n 's/^version: //p' "$source_dir/CITATION.cff")
deb="$work/out/zavoduzad_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$work/out")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = zavoduzad ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version)"
dpkg -x "$deb" "$work/root"

# The commands need the C runtime, and the C++ runtime unless it is linked
# into them (ZAVODUZAD_STATIC_CXX_RUNTIME): apt must know to bring them.
runtimes=libc6
if objdump -p "$work/root/usr/bin/Zavoduzad" | grep -q 'NEEDED.*libstdc++'; then
  runtimes+=" libstdc++6"
fi
for runtime in $runtimes; do
  field Depends | grep -q "$runtime" || fail "Depends lacks $runtime: $(field Depends)"
done
"$source_dir/tests/package/check_tree.sh" "$work/root/usr" "$source_dir" "$cxx" "$work"
echo "$(basename "$deb"): $(dpkg-deb --contents "$deb" | grep -c -v '/$') files"
