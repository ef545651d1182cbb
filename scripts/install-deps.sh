#!/usr/bin/env bash
# Installs the Debian packages that building and testing Zavoduzad needs and
# that a fresh machine may lack. Does nothing when all of them are present.
set -euo pipefail

# python3-shapely reads the range's shapes back and xmllint (libxml2-utils)
# parses its picture in the tests.
packages=(cmake g++ clang libclang-rt-14-dev libfast-float-dev libgtest-dev libgmock-dev
  python3-shapely libxml2-utils "$@")
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
