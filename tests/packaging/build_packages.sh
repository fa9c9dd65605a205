#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Makes the Debian packages from the Release build (WDT_RELEASE_BUILD_DIR)
# with cpack, into WDT_PACKAGES_DIR, made afresh, so that the checks after
# this one see only these packages: one of each.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/tests/packaging/debs.sh"

fresh_folder "$WDT_PACKAGES_DIR"
check "cpack made the packages of $WDT_RELEASE_BUILD_DIR" \
    cpack --config "$WDT_RELEASE_BUILD_DIR/CPackConfig.cmake" -B "$WDT_PACKAGES_DIR"
find_debs
ls -l "$program_deb" "$softboard_deb"
finish
