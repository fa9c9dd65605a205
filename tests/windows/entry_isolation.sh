#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The software-board entry on Windows never reaches another Brenvik.dll,
# wherever one lies. On a copy of the unzipped folder, in the build's wine
# prefix, with a stand-in for the board maker's library in each place that
# Windows' DLL search reaches (beside the program, the system folder, a
# folder on PATH, the working folder), the launcher's run answers from the
# software board alone; with the software board gone it says so rather than
# take the stand-in; and the control: the program on its own loads the
# stand-in beside it, in the system folder and on PATH, the places of
# Windows' search for a bare name. (tests/windows/programs.sh says what each
# expects.)
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/tests/display.sh"
source "$WDT_SOURCE_DIR/tests/windows/winelib.sh"
source "$WDT_SOURCE_DIR/tests/windows/programs.sh"

start_display
use_build_prefix
app="$work/app"
cp -a "$WDT_FOLDER" "$app"
for place in beside-program system-folder on-path working-folder; do
    check_entry_with_stand_in "$app" "$place"
done
check_entry_without_softboard "$app"
for place in beside-program system-folder on-path; do
    check_plain_with_stand_in "$app" "$place"
done
finish
