#!/usr/bin/env bash
# Builds the two commands, and nothing else, and runs them on the bundled
# example: the shortest way from a fresh clone on Debian 12 to a table. It
# installs only CMake, make, g++ and fast_float (not R, Wine, MinGW or clang,
# which the tests need) and builds no test and no benchmark, into
# build/quick. `bash .ci/run` builds and runs everything.
#
#   scripts/quick-start.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --commands-only

# The release preset's settings, less the tests, benchmarks and packaging
# checks, which need packages the commands do not.
cmake -S . -B build/quick -DCMAKE_BUILD_TYPE=Release -DZAVODUZAD_BUILD_TESTS=OFF \
  -DZAVODUZAD_BUILD_BENCH=OFF -DZAVODUZAD_TEST_PACKAGING=OFF \
  -DZAVODUZAD_STATIC_CXX_RUNTIME=ON
cmake --build build/quick -j"$(nproc)" --target Zavoduzad Zavoduzad-range

echo "== build/quick/src/Zavoduzad examples/twelve_patches.mp 2000 , =="
build/quick/src/Zavoduzad examples/twelve_patches.mp 2000 ,
echo "== build/quick/src/Zavoduzad-range examples/twelve_patches.mp 2000 =="
build/quick/src/Zavoduzad-range examples/twelve_patches.mp 2000
