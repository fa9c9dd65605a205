#!/usr/bin/env bash
# Runs the call check and judges how it ended, by its exit status and by its
# own output (under wine a crash can end with status 0).
#
#   check.sh EXPECTATION COMMAND...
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
#
# COMMAND is the call check, after the program that runs it (wine) if any.
set -uo pipefail
expectation=$1
shift

output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$@" >"$output" 2>&1
status=$?
# A Windows program ends its lines with CR LF.
text=$(tr -d '\r' <"$output")
printf '%s\n' "$text"

fail() {
    echo "FAIL ($expectation, exit status $status): $1" >&2
    exit 1
}

case $expectation in
    passes)
        [ "$status" -eq 0 ] || fail "the call check did not end with 0"
        grep -Eqx 'callcheck: [0-9]+ checks, all passed' <<<"$(tail -n1 <<<"$text")" ||
            fail "no summary line saying all checks passed"
        ;;
    missing-library | missing-function | wrong-architecture)
        case $expectation in
            missing-library) reason='Cannot load the device library.*Brenvik\.dll.*: .*[^ ]' ;;
            missing-function) reason='Cannot find the function WD_GetBuzzer in the device library.*: .*[^ ]' ;;
            wrong-architecture) reason='Cannot load the device library Brenvik\.dll: [^%]*Brenvik\.dll[^%]*' ;;
        esac
        [ "$status" -ne 0 ] || fail "the call check ended with 0"
        grep -Eqx "$reason" <<<"$text" || fail "no line with the loader's reason: $reason"
        if grep -q 'all passed' <<<"$text"; then
            fail "the call check says it passed"
        fi
        ;;
    *)
        echo "usage: check.sh passes|missing-library|missing-function|wrong-architecture COMMAND..." >&2
        exit 2
        ;;
esac
echo "ok: $expectation"
