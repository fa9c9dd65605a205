#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The software board's launcher starts the program with --softboard first,
# then every argument it was given, unchanged; the library search path is the
# operator's own, passed on as it is (with --softboard the program loads the
# software board by its full path, whatever the search path holds).
#
# The launcher checked (WDT_TEST_LAUNCHER) is made from the packaged
# launcher's template with print_environment.sh as its program, which prints
# the search path it was started with and its arguments, one a line.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"

# launched SETTING ARGUMENT...: what the launcher's program prints when the
# launcher is started with LD_LIBRARY_PATH unset (SETTING "-") or set to
# SETTING, and the arguments.
launched() {
    local setting=$1
    shift
    if [ "$setting" = - ]; then
        env -u LD_LIBRARY_PATH "$WDT_TEST_LAUNCHER" "$@"
    else
        env LD_LIBRARY_PATH="$setting" "$WDT_TEST_LAUNCHER" "$@"
    fi
}
lines() { printf '%s\n' "$@"; }

check "no arguments, search path unset" \
    diff -u <(lines "LD_LIBRARY_PATH=(unset)" "argument=--softboard") <(launched -)
check "search path passed on as it is" \
    diff -u <(lines "LD_LIBRARY_PATH=/opt/b::/opt/a" "argument=--softboard") <(launched /opt/b::/opt/a)
check "arguments passed on one for one, blanks and all" \
    diff -u <(lines "LD_LIBRARY_PATH=(unset)" "argument=--softboard" "argument=-platform" "argument=xcb" \
        "argument=two words" "argument=" "argument=*") \
    <(launched - -platform xcb "two words" "" "*")
finish
