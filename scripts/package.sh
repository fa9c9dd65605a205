#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Builds the two Debian packages, watchdog-tester and
# watchdog-tester-softboard: a Release build of its own in build/package,
# configured to install under /usr, then cpack, which writes them into
# build/package/packages over the packages of the same names from an earlier
# run. Prints the packages this run made.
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

# The packages as cpack names them ("CPack: - package: FILE generated."):
# other packages in the folder, of other versions say, are left as they are.
made=$(cpack --preset package | tee /dev/stderr | sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p')
[ -n "$made" ] || { echo "package: cpack named no Debian package it made" >&2; exit 1; }
echo
echo "The Debian packages:"
echo "$made"
