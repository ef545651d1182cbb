#!/usr/bin/env bash
# check_tree.sh PREFIX SOURCE_DIR CXX WORK_DIR [--headers]
# Checks an installed Zavoduzad tree (from `cmake --install` or an unpacked
# .deb): the commands run from it on the bundled example, the manual pages
# open with man, the headers are the public ones of include/ and need no
# third-party one, a program of another CMake project builds against the
# package and gets the command's numbers, and with
# --headers every header also compiles on its own (both trees hold the same
# headers, so one tree is enough for that slower check).
set -euo pipefail
prefix=$1 source_dir=$2 cxx=$3 work=$4 each_header=${5:-}

fail() { echo "FAIL: $*" >&2; exit 1; }

for file in bin/Zavoduzad bin/Zavoduzad-range include/zavoduzad/zavoduzad.h \
  include/zavoduzad/model/TPoint.h include/zavoduzad/io/TMPParser.h \
  include/zavoduzad/geometry/TPointTools.h include/zavoduzad/analysis/TCentroidTools.h \
  lib/cmake/Zavoduzad/ZavoduzadConfig.cmake lib/cmake/Zavoduzad/ZavoduzadConfigVersion.cmake \
  lib/cmake/Zavoduzad/ZavoduzadTargets.cmake share/man/man1/Zavoduzad.1.gz \
  share/man/man1/Zavoduzad-range.1.gz share/doc/zavoduzad/CITATION.cff \
  share/doc/zavoduzad/examples/twelve_patches.mp; do
  [ -f "$prefix/$file" ] || fail "$prefix/$file is missing"
done
for script in zavoduzad-range-array.sbatch zavoduzad-range-merge; do
  [ -x "$prefix/share/zavoduzad/slurm/$script" ] ||
    fail "share/zavoduzad/slurm/$script is missing or not executable"
done
for library in platform model io geometry analysis report; do
  [ -f "$prefix/lib/libzavoduzad_$library.a" ] || fail "lib/libzavoduzad_$library.a is missing"
done
# The public headers are there, each in its folder, and no other: the
# private headers stay in the source tree.
installed_headers=$(cd "$prefix/include" && find zavoduzad -type f | sort)
public_headers=$(cd "$source_dir/include" && find zavoduzad -type f -name '*.h' | sort)
[ "$installed_headers" = "$public_headers" ] ||
  fail "the installed headers are not the public ones of include/:
$(diff <(echo "$public_headers") <(echo "$installed_headers"))"

example="$prefix/share/doc/zavoduzad/examples/twelve_patches.mp"
expected_areas="Num patches loaded,12
2000,0
2001,0
2002,0
2003,0
2004,400
2005,400
2006,500
2007,200
2008,250
2009,50
2010,200
2011,162.5
2012,0"
[ "$("$prefix/bin/Zavoduzad" "$example" 2000 ,)" = "$expected_areas" ] ||
  fail "the installed Zavoduzad prints another table"
"$prefix/bin/Zavoduzad-range" "$example" 2000 | grep -qx "2011,255,3,162.5,.*" ||
  fail "the installed Zavoduzad-range prints another table"
for command in Zavoduzad Zavoduzad-range; do
  version=$("$prefix/bin/$command" --version)
  [ "$version" = "$command $(sed -n 's/^version: //p' "$source_dir/CITATION.cff")" ] ||
    fail "$command --version prints '$version'"
  # man finds the page under the prefix, as it does under /usr after an install.
  page=$(MANPATH="$prefix/share/man" MANWIDTH=80 man --warnings "$command" 2>"$work/man.err")
  [ ! -s "$work/man.err" ] || fail "man $command warns: $(cat "$work/man.err")"
  grep -q "^NAME" <<<"$page" || fail "man $command shows no page"
  grep -q -- "--version" <<<"$page" || fail "man $command does not document --version"
done

# The implementation reads fast_float in .cpp files only; a consumer must not
# need it, nor any header that is not installed.
if grep -rl "fast_float" "$prefix/include/zavoduzad"; then
  fail "an installed header includes fast_float"
fi
if [ "$each_header" = --headers ]; then
  for header in $(cd "$prefix/include" && find zavoduzad -name '*.h' | sort); do
    echo "#include <$header>" |
      "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror \
        -I "$prefix/include" -I "$prefix/include/zavoduzad" -x c++ - ||
      fail "$header does not compile on its own"
  done
fi

# Another project: find_package(Zavoduzad) and Zavoduzad::zavoduzad.
rm -rf "$work/consumer-build"
cmake -S "$source_dir/tests/package/consumer" -B "$work/consumer-build" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
found=$(sed -n 's/^Zavoduzad_DIR:PATH=//p' "$work/consumer-build/CMakeCache.txt")
[ "$(realpath "$found")" = "$(realpath "$prefix/lib/cmake/Zavoduzad")" ] ||
  fail "the consumer found the package in $found, not under $prefix"
cmake --build "$work/consumer-build" >/dev/null
consumer=$("$work/consumer-build/consumer" "$example")
[ "$consumer" = "$expected_areas
weighted 2011,7.7451,15.4902" ] || fail "the consumer prints: $consumer"
echo "tree under $prefix: commands, manual pages, headers and package work"
