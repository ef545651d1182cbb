#!/usr/bin/env bash
# Makes the R package's source tarball from r/: brings into the package what
# it takes from the rest of the repository (the library's C++ sources, the
# bundled example, the test fixtures and the fuzz corpus; git ignores them
# there, so that each exists once in the repository), checks that the object
# list of r/src/Makevars names every source, and runs R CMD build.
#
#   scripts/build-r-package.sh [OUT_DIR]    # the tarball in OUT_DIR (default build/r)
#   scripts/build-r-package.sh --prepare    # only bring the files in (for R CMD INSTALL r)
#
# Prints the path of the tarball.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
package="$root/r"

prepare=false
out="$root/build/r"
case "${1:-}" in
  --prepare) prepare=true ;;
  "") ;;
  *) out="$1" ;;
esac

# The library: every folder of src/ but the commands' own entry points: their
# mains and RunProgram (which write to the process's standard streams),
# TProcessHeap (which sets how the process's heap grows: R's to set), their
# argument handling, help and version (the package has its own version, in
# DESCRIPTION, checked against the project's by the test citation_version).
rm -rf "$package/src/zavoduzad" "$package/inst/extdata" "$package/tests/testthat/fixtures"
for folder in model io geometry analysis app; do
  mkdir -p "$package/src/zavoduzad/$folder"
  for file in "$root/src/$folder"/*.h "$root/src/$folder"/*.cpp; do
    case "$(basename "$file")" in
      main.cpp | range_main.cpp | RunProgram.cpp | TProcessHeap.h | TProcessHeap.cpp | \
        RunZavoduzad.cpp | RunZavoduzadRange.cpp | TZavoduzadHelp.cpp | TVersion.cpp) continue ;;
    esac
    cp "$file" "$package/src/zavoduzad/$folder/"
  done
done

# Makevars lists its objects (a glob would need GNU make): refuse a list that
# lacks a source or names one that is gone. Each platform compiles its own
# file access: Makevars the POSIX one, Makevars.win the Windows one (the
# sources of io/ whose names hold "Windows", each in place of its POSIX form
# X.cpp beside XWindows.cpp, where there is one).
present="$(cd "$package/src" && find zavoduzad -name '*.cpp' | sed 's/\.cpp$/.o/' | sort)"
windows_only="$(echo "$present" | grep '^zavoduzad/io/.*Windows')"
posix_only="$(echo "$windows_only" | sed -n 's/Windows\.o$/.o/p' | grep -Fx "$present" || true)"
check_list() {
  local makevars=$1 other_platform=$2 listed expected
  listed="$(sed -n 's/\\$//; /^OBJECTS =/,/^$/p' "$package/src/$makevars" | tr ' ' '\n' |
    grep '^zavoduzad/.*\.o$' | sort)"
  expected="$(echo "$present" | grep -vxF "$other_platform")"
  if [ "$listed" != "$expected" ]; then
    echo "r/src/$makevars does not list the library's sources; differences (< listed, > present):" >&2
    diff <(echo "$listed") <(echo "$expected") >&2 || true
    exit 1
  fi
}
check_list Makevars "$windows_only"
check_list Makevars.win "$posix_only"

# The bundled example, and the files that the package's tests read.
mkdir -p "$package/inst/extdata" "$package/tests/testthat/fixtures"
cp "$root/examples/twelve_patches.mp" "$package/inst/extdata/"
cp -R "$root/tests/fixtures/." "$package/tests/testthat/fixtures/"
cp -R "$root/fuzz/corpus/mp" "$package/tests/testthat/fixtures/corpus"

# The registration of the C++ functions, kept in git, made again here so that
# it cannot fall behind the glue.
Rscript -e 'Rcpp::compileAttributes(commandArgs(TRUE)[[1]])' "$package" >/dev/null

$prepare && exit 0
mkdir -p "$out"
cd "$out"
R CMD build --no-manual "$package" >&2
version="$(sed -n 's/^Version: *//p' "$package/DESCRIPTION")"
echo "$out/zavoduzad_$version.tar.gz"
