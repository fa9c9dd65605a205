#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Builds everything with AddressSanitizer, UndefinedBehaviorSanitizer and
# warnings as errors, then runs every test.
#
#   scripts/test.sh         every test: builds the tests, a Release build of
#                           the program and the Debian packages (build/test)
#   scripts/test.sh unit    the quick check: builds only what the unit tests
#                           need, in the same folder, and runs them (the
#                           tests labelled unit; CONTRIBUTING.md lists the
#                           labels)
set -euo pipefail
source "$(dirname "$0")/usage.sh"

case ${1-} in
    -h | --help) usage; exit 0 ;;
    "") scope=all ;;
    unit) scope=unit ;;
    *) usage_error "unknown option or argument '$1'" ;;
esac
(($# <= 1)) || usage_error "takes one argument at most, and was given: $*"
cd "$(dirname "$0")/.."

if [ "$scope" = unit ]; then
    scripts/install-deps.sh
else
    # The package tests need cpack's helpers (dpkg-shlibdeps, file) and the checkers.
    scripts/install-deps.sh xvfb xdotool dpkg-dev file lintian desktop-file-utils appstream reuse
fi
cmake --preset test
if [ "$scope" = unit ]; then
    cmake --build --preset unit
    ctest --preset unit --parallel "$(nproc)"
else
    cmake --build --preset test
    ctest --preset test
fi
