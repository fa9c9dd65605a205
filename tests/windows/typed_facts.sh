#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# No check types a fact of the product that the build's facts hold, so that
# a new name is one edit and every check follows it: no shell script under
# tests/ names the product, the software-board entry, the package, the app
# id, the publisher, a program's file name, the uninstaller, the Windows
# packages' names or suffix, or a position of the window's controls. (The
# checks take them from facts.sh.)
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"

facts=(
    "$WDT_PRODUCT_NAME" "${WDT_SOFTBOARD_ENTRY_NAME#"$WDT_PRODUCT_NAME"}" "$WDT_PACKAGE_NAME" "$WDT_APP_ID"
    "$WDT_PUBLISHER" "$WDT_PROGRAM_FILE" "$(basename "$WDT_LAUNCHER_FILE")" "$WDT_UNINSTALLER_FILE"
    "$WDT_WINDOWS_FOLDER_NAME" "$WDT_WINDOWS_PACKAGE_SUFFIX" "$WDT_BTNSTART_CENTER" "$WDT_BTNEXIT_CENTER"
    "$WDT_TXTOUTPUT_CENTER"
)
mapfile -t scripts < <(cd "$WDT_SOURCE_DIR" && git ls-files --cached --others --exclude-standard 'tests/*.sh' | LC_ALL=C sort)
check "there are scripts under tests/ (${#scripts[@]})" [ "${#scripts[@]}" -gt 0 ]
for fact in "${facts[@]}"; do
    # The licence header names the copyright holder, who is no fact of a check.
    found=$(cd "$WDT_SOURCE_DIR" && grep -nF -e "$fact" -- "${scripts[@]}" | grep -v "SPDX-FileCopyrightText: " || true)
    check "no script under tests/ types '$fact'${found:+:$'\n'$(sed 's/^/    /' <<<"$found")}" [ -z "$found" ]
done
finish
