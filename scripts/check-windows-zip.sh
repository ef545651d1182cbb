#!/usr/bin/env bash
# Checks the download for Windows users as one of them would use it: unpacks
# the zip, runs both programs on the bundled example from the unpacked folder
# through cmd.exe under Wine, as README.md shows, the for loop over a folder
# included, and compares their output, byte for byte, and exit status with
# those of the Linux build.
#
#   scripts/check-windows-zip.sh ZIP [LINUX_BUILD_DIR]
#
# LINUX_BUILD_DIR (default build/release) holds src/Zavoduzad and
# src/Zavoduzad-range. Wine runs in the prefix of build/windows.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
if [ $# -lt 1 ]; then
  sed -n '6p' "$0" >&2
  exit 2
fi
zip_path=$(realpath "$1")
linux_dir=$(realpath "${2:-build/release}")
export WINEDEBUG=-all WINEPREFIX="$root/build/windows/wine-prefix" WINEDLLOVERRIDES="mscoree,mshtml="

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && unzip -q "$zip_path")
folder=$(basename "$zip_path" .zip)
expected_files="$folder/
$folder/README.md
$folder/Zavoduzad-range.exe
$folder/Zavoduzad.exe
$folder/examples/
$folder/examples/twelve_patches.mp"
if [ "$(cd "$unpacked" && find "$folder" -type d -printf '%p/\n' -o -printf '%p\n' | LC_ALL=C sort)" != \
  "$expected_files" ]; then
  echo "The zip holds other files than expected:" >&2
  unzip -l "$zip_path" >&2
  exit 1
fi

passed=0
failures=0
# A bare Windows has its own system DLLs only: the compiler's runtimes must be
# linked in.
for exe in "$unpacked/$folder"/*.exe; do
  foreign=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' |
    grep -viE '^(kernel32|msvcrt|advapi32|user32|shell32|ws2_32)\.dll$' || true)
  if [ -n "$foreign" ]; then
    echo "FAIL $(basename "$exe") needs DLLs that Windows lacks: $foreign" >&2
    failures=$((failures + 1))
  else
    passed=$((passed + 1))
  fi
done
# check NAME LINUX_PROGRAM WINDOWS_COMMAND ARGUMENTS...: the arguments are
# words without blanks or quotes, the same on both sides but for the path.
check() {
  local name=$1 linux_program=$2 windows_command=$3
  shift 3
  local linux_status=0 windows_status=0
  (cd "$root/examples" && "$linux_program" twelve_patches.mp "$@") \
    >"$unpacked/linux.out" 2>"$unpacked/linux.err" || linux_status=$?
  (cd "$unpacked/$folder" && wine cmd /c "$windows_command examples\\twelve_patches.mp $*") \
    >"$unpacked/windows.out" 2>"$unpacked/windows.err" || windows_status=$?
  if [ "$linux_status" -ne 0 ] || [ ! -s "$unpacked/linux.out" ]; then
    echo "FAIL $name: the Linux build gave status $linux_status and no table" >&2
    failures=$((failures + 1))
  elif cmp -s "$unpacked/linux.out" "$unpacked/windows.out" &&
    cmp -s "$unpacked/linux.err" "$unpacked/windows.err" &&
    [ "$linux_status" -eq "$windows_status" ]; then
    echo "ok   $name: $(wc -c <"$unpacked/windows.out") bytes, the same on both"
    passed=$((passed + 1))
  else
    echo "FAIL $name: Windows status $windows_status, Linux $linux_status; output differs:" >&2
    diff <(od -c "$unpacked/linux.out") <(od -c "$unpacked/windows.out") >&2 || true
    diff "$unpacked/linux.err" "$unpacked/windows.err" >&2 || true
    failures=$((failures + 1))
  fi
}

check "Zavoduzad" "$linux_dir/src/Zavoduzad" Zavoduzad.exe 2000 ,
check "Zavoduzad, smoothed" "$linux_dir/src/Zavoduzad" Zavoduzad.exe 2000 ";" 3 exp 4
check "Zavoduzad-range" "$linux_dir/src/Zavoduzad-range" Zavoduzad-range.exe 2000
check "Zavoduzad-range, all columns" "$linux_dir/src/Zavoduzad-range" Zavoduzad-range.exe \
  2000 --edge 0.25,Y,high --smooth median:3 --shifts --ellipse --baseline first --wkt
# The folder loop of README.md, in a batch file: a table per MP file.
printf 'for %%%%i in (examples\\*.mp) do Zavoduzad.exe "%%%%i" 2000 , > "%%%%~ni.csv"\r\n' \
  >"$unpacked/$folder/tables.cmd"
(cd "$unpacked/$folder" && wine cmd /c tables.cmd >/dev/null 2>&1) || true
"$linux_dir/src/Zavoduzad" "$root/examples/twelve_patches.mp" 2000 , >"$unpacked/linux.out"
if cmp -s "$unpacked/linux.out" "$unpacked/$folder/twelve_patches.csv"; then
  echo "ok   the for loop of cmd.exe: twelve_patches.csv, the same as on Linux"
  passed=$((passed + 1))
else
  echo "FAIL the for loop of cmd.exe: twelve_patches.csv is missing or differs" >&2
  failures=$((failures + 1))
fi
echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
