#!/usr/bin/env bash
# Cross-compiles the R package's C++ sources for Windows with MinGW-w64, as R
# for Windows (Rtools) would build them from r/src/Makevars.win: the project's
# library with its Windows file access, and the package's Rcpp glue against
# R's and Rcpp's headers. R for Windows cannot run here, so nothing is linked
# or run; a source that does not build on Windows fails this check.
#
#   scripts/check-r-package-windows.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
compiler=x86_64-w64-mingw32-g++-posix
command -v "$compiler" >/dev/null || { echo "$compiler is missing (scripts/install-deps.sh)" >&2; exit 2; }
rcpp_include="$(Rscript -e 'cat(system.file("include", package = "Rcpp"))')"
r_include="$(Rscript -e 'cat(R.home("include"))')"

"$root/scripts/build-r-package.sh" --prepare
objects_dir="$(mktemp -d)"
trap 'rm -rf "$objects_dir"' EXIT
cd "$root/r/src"
sources=$(sed -n 's/\\$//; /^OBJECTS =/,/^$/p' Makevars.win | sed 's/^OBJECTS =//' | tr ' ' '\n' |
  grep '\.o$' | sed 's/\.o$/.cpp/')
count=$(echo "$sources" | wc -l)
echo "$sources" | xargs -P 2 -I{} sh -c '
  "$1" -std=gnu++20 -O0 -Wall -Izavoduzad -I"$2" -I"$3" -c "$4" -o "$5/$(echo "$4" | tr / _).o"' \
  _ "$compiler" "$r_include" "$rcpp_include" {} "$objects_dir"
built=$(find "$objects_dir" -name '*.o' | wc -l)
[ "$built" -eq "$count" ] || { echo "built $built of $count objects" >&2; exit 1; }
echo "The R package's $count C++ sources build for Windows (MinGW-w64)."
