#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Builds the two Debian packages, watchdog-tester and
# watchdog-tester-softboard: a Release build of its own in build/package,
# configured to install under /usr, then cpack. Prints where the .debs are.
#
#   scripts/package.sh
set -euo pipefail
source "$(dirname "$0")/usage.sh"
no_arguments "$@"
cd "$(dirname "$0")/.."

# dpkg-shlibdeps (dpkg-dev) computes the packages' library dependencies, and
# cpack finds the ELF files to give it with `file`.
scripts/install-deps.sh dpkg-dev file
cmake --preset package
cmake --build --preset package

packages="$PWD/build/package/packages"
rm -f "$packages"/*.deb
cpack --preset package

echo
echo "The Debian packages:"
ls -1 "$packages"/*.deb
