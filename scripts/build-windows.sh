#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Builds the tester for 32-bit Windows (the build that can load the board
# maker's library), makes what an operator gets and checks all of it under
# wine: the CMake preset "windows" in build/windows.
#
#   build/windows/packages/watchdog-tester-<version>-win32.zip
#   build/windows/packages/watchdog-tester-<version>-win32-setup.exe
#   build/windows/packages/SHA256SUMS, BUILD-INFO.txt
#
# 1. Qt for Windows, from Debian's qt6-base source (scripts/windows/build-qt.sh:
#    built once into a cache folder outside the work tree, then reused).
# 2. The program, the software boards, the launcher and the tests (CMake).
# 3. Every test of the build under wine (CTest): the Qt Test suites, the
#    zip and the installer made by CPack, and the Windows checks (label wine;
#    CONTRIBUTING.md lists them).
#
#   scripts/build-windows.sh                 all of the above
#   scripts/build-windows.sh --release-only  only what ships, in
#                                            build/windows-release: no tests
set -euo pipefail
source "$(dirname "$0")/usage.sh"
source "$(dirname "$0")/phases.sh"

case ${1-} in
    -h | --help) usage; exit 0 ;;
    "") preset=windows ;;
    --release-only) preset=windows-release ;;
    *) usage_error "unknown option or argument '$1'" ;;
esac
(($# <= 1)) || usage_error "takes one option at most, and was given: $*"
cd "$(dirname "$0")/.."

phase "Qt for Windows" scripts/windows/build-qt.sh
WDT_WINDOWS_QT_DIR=$(scripts/windows/build-qt.sh --print-prefix)
export WDT_WINDOWS_QT_DIR
# Each phase's steps are chained with &&: `set -e` does not hold inside a
# command whose status is tested, as phase tests it.
build_tester() {
    scripts/install-deps.sh g++-mingw-w64-i686-posix librsvg2-bin icoutils zip nsis &&
        cmake --preset "$preset" &&
        cmake --build --preset "$preset"
}
run_checks() {
    scripts/install-deps.sh wine32:i386 wine64 xvfb xdotool xclip imagemagick unzip osslsigncode openssl socat &&
        ctest --preset windows --parallel "$(nproc)"
}
phase "the Windows build" build_tester
if [ "$preset" = windows-release ]; then
    cpack --preset windows-release
else
    phase "the Windows checks" run_checks
fi
echo "build-windows: build/$preset/packages:"
cat "build/$preset/packages/SHA256SUMS"
