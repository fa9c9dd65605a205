#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The programs of the unzipped Windows folder (WDT_FOLDER), started from
# there as an operator starts them, in the build's wine prefix on an X server
# of the check's own. Each case named runs (tests/windows/programs.sh says
# what each expects):
#
#   run       a complete run through the software board's launcher
#   stderr    the program's standard error redirected to a file from a
#             command prompt names the library it loaded
#   planted   a Brenvik.dll in the working folder is not loaded
#   launcher  the launcher alone at the root of a drive says why it cannot
#             start the program
#
#   program.sh CASE...
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/tests/display.sh"
source "$WDT_SOURCE_DIR/tests/windows/winelib.sh"
source "$WDT_SOURCE_DIR/tests/windows/programs.sh"

(($#)) || fatal "no case given (run, stderr, planted, launcher)"
start_display
use_build_prefix
for case in "$@"; do
    echo "== $case"
    case $case in
        run) check_run "$WDT_FOLDER" ;;
        stderr) check_stderr_to_file "$WDT_FOLDER" ;;
        planted) check_planted "$WDT_FOLDER" ;;
        launcher) check_launcher_alone "$WDT_FOLDER" ;;
        *) fatal "no case '$case'" ;;
    esac
done
finish
