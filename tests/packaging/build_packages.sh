#!/usr/bin/env bash
# Makes the Debian packages from a Release build with cpack, into a folder
# emptied first, so that the tests after this one see only these packages.
#
#   build_packages.sh RELEASE_BUILD_DIR PACKAGES_DIR
set -euo pipefail
release=$1
packages=$2

rm -rf "$packages"
mkdir -p "$packages"
cpack --config "$release/CPackConfig.cmake" -B "$packages"
ls -l "$packages"/*.deb
