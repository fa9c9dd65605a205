#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Runs the call check (WDT_CALLCHECK, through the cross build's emulator
# WDT_EMULATOR if there is one) and judges how it ended, by its exit status
# and by its own output (under wine a crash can end with status 0). CTest
# names the software board's folder on the library search path, or none.
#
#   callcheck.sh CASE
#
#   passes            status 0, and the last line is the summary
#                     "callcheck: N checks, all passed"
#   missing-library   a non-zero status and the loader's reason for the
#                     missing Brenvik.dll
#   missing-function  a non-zero status and the loader's reason for the
#                     missing WD_GetBuzzer
#   wrong-architecture  a non-zero status and the loader's reason for a
#                     Brenvik.dll it cannot load, the file named in the
#                     reason itself (a 64-bit program finding a 32-bit DLL)
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
(($# == 1)) || fatal "give one case: passes, missing-library, missing-function or wrong-architecture"
case=$1

case $case in
    passes) ;;
    missing-library) reason='Cannot load the device library.*Brenvik\.dll.*: .*[^ ]' ;;
    missing-function) reason='Cannot find the function WD_GetBuzzer in the device library.*: .*[^ ]' ;;
    wrong-architecture) reason='Cannot load the device library Brenvik\.dll: [^%]*Brenvik\.dll[^%]*' ;;
    *) fatal "no case '$case'" ;;
esac

status=0
${WDT_EMULATOR:+"$WDT_EMULATOR"} "$WDT_CALLCHECK" >"$work/output" 2>&1 || status=$?
# A Windows program ends its lines with CR LF.
text=$(tr -d '\r' <"$work/output")
printf '%s\n' "$text"

if [ "$case" = passes ]; then
    check "the call check ended with 0 (status $status)" [ "$status" -eq 0 ]
    check "its last line says all its checks passed" \
        grep -Eqx 'callcheck: [0-9]+ checks, all passed' <<<"$(tail -n1 <<<"$text")"
else
    check "$case: the call check ended with a status other than 0 (status $status)" [ "$status" -ne 0 ]
    check "$case: a line gives the loader's reason ($reason)" grep -Eqx "$reason" <<<"$text"
    check "$case: the call check does not say it passed" not grep -q 'all passed' <<<"$text"
fi
finish
