#!/usr/bin/env bash
# Makes the download for Windows users, zavoduzad-VERSION-windows-x86_64.zip:
# one folder holding Zavoduzad.exe, Zavoduzad-range.exe, README.md and
# examples/twelve_patches.mp. VERSION is the project version that CMake
# knows. The programs are (re)built with the preset windows first.
#
#   scripts/make-windows-zip.sh [OUTPUT_DIR]
#
# OUTPUT_DIR defaults to build/windows. Prints the path of the zip. The
# files in the zip carry the time of the last commit, so the same sources
# give the same zip.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
output_dir=${1:-build/windows}

cmake --preset windows >/dev/null
cmake --build --preset windows -j2 --target Zavoduzad Zavoduzad-range >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
[ -n "$version" ] || { echo "no project version in build/windows/CMakeCache.txt" >&2; exit 1; }

name=zavoduzad-$version-windows-x86_64
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
mkdir -p "$staging/$name/examples"
cp build/windows/src/Zavoduzad.exe build/windows/src/Zavoduzad-range.exe README.md "$staging/$name/"
cp examples/twelve_patches.mp "$staging/$name/examples/"
# The symbols only help a debugger; without them each program is half the size.
x86_64-w64-mingw32-strip "$staging/$name"/*.exe
stamp=$(TZ=UTC git log -1 --format=%cd --date=format-local:%Y%m%d%H%M.%S 2>/dev/null ||
  date -u +%Y%m%d%H%M.%S)
find "$staging/$name" -exec env TZ=UTC touch -t "$stamp" {} +

mkdir -p "$output_dir"
zip_path=$(cd "$output_dir" && pwd)/$name.zip
rm -f "$zip_path"
(cd "$staging" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$zip_path")
echo "${zip_path#"$root"/}"
