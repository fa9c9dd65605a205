#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Reads back, under wine, what the two programs of the unzipped folder
# (WDT_FOLDER) tell Windows about themselves (resourcecheck.exe, built with
# the tests):
# - version information: product name, description, original file name, file
#   version (the version in four numbers) and product version, company and
#   copyright line, all as the build's facts say;
# - the application manifest: asInvoker, Windows 10/11, per-monitor DPI
#   awareness v2, no change of the code page;
# - the icon, at 16 to 256 pixels.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/tests/windows/winelib.sh"
use_build_prefix

# resources_are FILE DESCRIPTION: resourcecheck's verdict, its lines shown.
resources_are() {
    "$WINE" "$WDT_RESOURCECHECK" "$WDT_FOLDER/$1" \
        "ProductName=$WDT_PRODUCT_NAME" "FileDescription=$2" "OriginalFilename=$(basename "$1")" \
        "FileVersion=$WDT_WINDOWS_VERSION" "ProductVersion=$WDT_VERSION" "CompanyName=$WDT_PUBLISHER" \
        "LegalCopyright=$WDT_COPYRIGHT" manifest icon=16,24,32,48,256 | tr -d '\r' | sed 's/^/    /'
}
check "$WDT_PROGRAM_FILE: version information, manifest and icon" resources_are "$WDT_PROGRAM_FILE" "$WDT_PRODUCT_NAME"
check "$WDT_LAUNCHER_FILE: version information, manifest and icon" \
    resources_are "$WDT_LAUNCHER_FILE" "$WDT_SOFTBOARD_ENTRY_NAME"
finish
