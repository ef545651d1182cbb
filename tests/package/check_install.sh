#!/usr/bin/env bash
# check_install.sh BUILD_DIR SOURCE_DIR CXX
# `cmake --install` of the build into a temporary prefix, then the checks of
# check_tree.sh on that prefix.
set -euo pipefail
build=$1 source_dir=$2 cxx=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/zavoduzad-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
"$source_dir/tests/package/check_tree.sh" "$work/prefix" "$source_dir" "$cxx" "$work" --headers
