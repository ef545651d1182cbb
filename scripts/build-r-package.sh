#!/usr/bin/env bash
# Makes the R package's source tarball from r/. The package reaches the
# library's C++ sources (r/src/zavoduzad), its public headers
# (r/src/zavoduzad-include) and the bundled example
# (r/inst/extdata) through links into the rest of the repository, which
# R CMD build resolves into copies, so the tarball stands alone. This script
# also brings in the files that only the package's tests read, the test
# fixtures and the fuzz corpus (git ignores them there), and makes the
# registration of the C++ functions again.
#
#   scripts/build-r-package.sh [OUT_DIR]    # the tarball in OUT_DIR (default build/r)
#   scripts/build-r-package.sh --prepare    # only bring the test files in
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

# A checkout without symbolic links holds the links as small text files.
for link in src/zavoduzad/model src/zavoduzad-include/model inst/extdata/twelve_patches.mp; do
  [ -e "$package/$link" ] || {
    echo "r/$link is missing: r/src/zavoduzad, r/src/zavoduzad-include and" \
      "r/inst/extdata/twelve_patches.mp" \
      "must be symbolic links (git config core.symlinks true)" >&2
    exit 1
  }
done

# The files that the package's tests read.
rm -rf "$package/tests/testthat/fixtures"
mkdir -p "$package/tests/testthat/fixtures"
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
