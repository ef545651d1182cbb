#!/usr/bin/env bash
# Installs the R package from r/ as R users do from a clone (R CMD INSTALL r,
# into OUT_DIR/library), then builds its source tarball and runs R CMD check
# --no-manual on it, with the package's testthat tests compared against the
# commands of the release build (build/release/src, when built). Fails on
# any ERROR or WARNING of the check; NOTEs are shown and let pass.
#
#   scripts/r-check.sh [OUT_DIR]    # default build/r
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/r}"

export MAKEFLAGS="${MAKEFLAGS:--j2}"
# R compiles with -g; without it the library takes 7 MB less, and the check
# has no NOTE about the installed size.
makevars="$(mktemp)"
trap 'rm -f "$makevars"' EXIT
echo "CXX20FLAGS = $(R CMD config CXX20FLAGS | sed 's/\(^\| \)-g\( \|$\)/ /')" >"$makevars"
export R_MAKEVARS_USER="$makevars"

# The package folder of the clone, installed as it is: its configure and its
# links into the repository must do without this script's help. --clean
# leaves no objects in r/src.
library="$out/library"
rm -rf "$library"
mkdir -p "$library"
R CMD INSTALL --preclean --clean -l "$library" "$root/r"
Rscript -e 'library(zavoduzad, lib.loc = commandArgs(TRUE)[[1]])
  example <- system.file("extdata", "twelve_patches.mp", package = "zavoduzad")
  stopifnot(nrow(range_table(example, 2000)) > 0)' "$library"

tarball="$("$root/scripts/build-r-package.sh" "$out")"
cd "$out"
export ZAVODUZAD_BIN_DIR="${ZAVODUZAD_BIN_DIR:-$root/build/release/src}"
export ZAVODUZAD_RANGE_CASES="$root/tests/r/range-table-cases.R"
export _R_CHECK_FORCE_SUGGESTS_=false
status=0
R CMD check --no-manual "$tarball" || status=$?

check_dir="$out/zavoduzad.Rcheck"
# The testthat summary, and the output of a failing run.
if [ -f "$check_dir/tests/testthat.Rout" ]; then
  grep -E '^\[ FAIL [0-9]+ \| WARN [0-9]+ \| SKIP [0-9]+ \| PASS [0-9]+ \]' \
    "$check_dir/tests/testthat.Rout" | tail -n 1
elif [ -f "$check_dir/tests/testthat.Rout.fail" ]; then
  tail -n 60 "$check_dir/tests/testthat.Rout.fail"
fi
if [ "$status" -ne 0 ] || grep -qE '^Status: .*(ERROR|WARNING)' "$check_dir/00check.log"; then
  echo "R CMD check found errors or warnings: see $check_dir/00check.log" >&2
  exit 1
fi
