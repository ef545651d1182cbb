#!/usr/bin/env bash
# Installs the Debian packages that building and testing Zavoduzad needs and
# that a fresh machine may lack. Does nothing when all of them are present.
set -euo pipefail

# dpkg-dev, file and binutils let CPack find the Debian package's dependencies;
# man-db opens the manual pages in the packaging tests; R, Rcpp and testthat
# build and check the R package, knitr, rmarkdown and pandoc build its
# vignette, and ggplot2 draws the vignette's pictures; future, future.apply
# and progressr let its tests spread files by a future plan and count the
# progress it reports; the MinGW-w64 cross compiler, Wine (64-bit alone: no
# i386 architecture needed) and zip build, run and pack the Windows programs;
# python3-shapely reads the range's shapes back, xmllint (libxml2-utils)
# parses its picture and rsvg-convert (librsvg2-bin) renders it to the PNG of
# the docs; slurm-wlm and munge run the Slurm job array on a cluster of one
# node that its test starts.
#
#   scripts/install-deps.sh [PACKAGE...]                  # everything, and PACKAGEs
#   scripts/install-deps.sh --commands-only [PACKAGE...]  # what the two commands need
#
# --commands-only installs only what building Zavoduzad and Zavoduzad-range
# needs (CMake, make, g++ and the header-only fast_float), for the quick start.
if [ "${1:-}" = "--commands-only" ]; then
  shift
  packages=(cmake make g++ libfast-float-dev "$@")
else
  packages=(cmake g++ clang libclang-rt-14-dev libfast-float-dev libgtest-dev libgmock-dev
    dpkg-dev file binutils man-db r-base-dev r-cran-rcpp r-cran-testthat
    r-cran-knitr r-cran-rmarkdown pandoc r-cran-ggplot2 r-cran-future r-cran-future.apply
    r-cran-progressr
    g++-mingw-w64-x86-64-posix wine64 wine zip python3-shapely libxml2-utils librsvg2-bin
    slurm-wlm munge "$@")
fi
missing=()
for package in "${packages[@]}"; do
  # A package whose triggers wait (another apt-get is running) works already.
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
    grep -Eq "install ok (installed|triggers-pending|triggers-awaited)" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
# Other builds on the machine may be installing too: wait for their lock.
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
  "${missing[@]}" >/dev/null
