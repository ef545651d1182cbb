#!/usr/bin/env bash
# Cross-compiles the R package's C++ sources for Windows with MinGW-w64, as R
# for Windows (Rtools) would build them: a copy of r/ with its links resolved
# (as R CMD build makes it), configure.win run in it, then every .cpp file of
# its src/ (the project's library, gathered by folder, with the Windows forms
# of its platform calls, and the package's Rcpp glue) against R's and Rcpp's
# headers. R for Windows cannot run here, so nothing is linked or run; a
# source that does not build on Windows fails this check.
#
#   scripts/check-r-package-windows.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
compiler=x86_64-w64-mingw32-g++-posix
command -v "$compiler" >/dev/null || { echo "$compiler is missing (scripts/install-deps.sh)" >&2; exit 2; }
rcpp_include="$(Rscript -e 'cat(system.file("include", package = "Rcpp"))')"
r_include="$(Rscript -e 'cat(R.home("include"))')"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -LR "$root/r" "$work/zavoduzad"
cd "$work/zavoduzad"
rm -f src/*.o src/*.so src/library_*.cpp
sh ./configure.win
cd src
cppflags="$(sed -n 's/^PKG_CPPFLAGS *= *//p' Makevars)"
sources=$(ls ./*.cpp)
count=$(echo "$sources" | wc -l)
# shellcheck disable=SC2086  # the flags of Makevars, one word each
echo "$sources" | xargs -P 2 -I{} "$compiler" -std=gnu++20 -O0 -Wall $cppflags \
  -I"$r_include" -I"$rcpp_include" -c {} -o {}.o
built=$(find . -maxdepth 1 -name '*.o' | wc -l)
[ "$built" -eq "$count" ] || { echo "built $built of $count objects" >&2; exit 1; }
# The platform's calls must be the Windows ones, which open files by CreateFileW.
x86_64-w64-mingw32-nm library_platform.cpp.o | grep -q CreateFileW ||
  { echo "the Windows file access is not compiled" >&2; exit 1; }
echo "The R package's $count C++ sources build for Windows (MinGW-w64)."
