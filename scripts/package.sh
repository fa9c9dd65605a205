#!/usr/bin/env bash
# Builds the two Debian packages, watchdog-tester and
# watchdog-tester-softboard: a Release build of its own in build/package,
# configured to install under /usr, then cpack. Prints where the .debs are.
set -euo pipefail
cd "$(dirname "$0")/.."

# dpkg-shlibdeps (dpkg-dev) computes the packages' library dependencies, and
# cpack finds the ELF files to give it with `file`.
scripts/install-deps.sh dpkg-dev file
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DWDT_BUILD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr
cmake --build build/package

packages="$PWD/build/package/packages"
rm -f "$packages"/*.deb
cpack --config build/package/CPackConfig.cmake -B "$packages"

echo
echo "The Debian packages:"
ls -1 "$packages"/*.deb
