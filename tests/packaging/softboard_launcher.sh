#!/usr/bin/env bash
# The software board's launcher starts the program with --softboard first,
# then every argument it was given, unchanged; the library search path is the
# operator's own, passed on as it is (with --softboard the program loads the
# software board by its full path, whatever the search path holds).
#
#   softboard_launcher.sh LAUNCHER
# LAUNCHER is made from the packaged launcher's template with
# print_environment.sh as its program.
set -euo pipefail
launcher=$1

failed=0
# check NAME SETTING EXPECTED_OUTPUT ARGUMENT...: the launcher, started with
# LD_LIBRARY_PATH unset (SETTING "-") or set to SETTING and the arguments,
# makes the program print EXPECTED_OUTPUT.
check() {
    local name=$1 setting=$2 expected=$3 output
    shift 3
    if [ "$setting" = - ]; then
        output=$(env -u LD_LIBRARY_PATH "$launcher" "$@")
    else
        output=$(env LD_LIBRARY_PATH="$setting" "$launcher" "$@")
    fi
    if [ "$output" = "$expected" ]; then
        echo "ok: $name"
    else
        printf 'FAIL: %s: got\n%s\nnot\n%s\n' "$name" "$output" "$expected" >&2
        failed=1
    fi
}

check "no arguments, search path unset" - \
    "$(printf '%s\n' "LD_LIBRARY_PATH=(unset)" "argument=--softboard")"
check "search path passed on as it is" "/opt/b::/opt/a" \
    "$(printf '%s\n' "LD_LIBRARY_PATH=/opt/b::/opt/a" "argument=--softboard")"
check "arguments passed on one for one, blanks and all" - \
    "$(printf '%s\n' "LD_LIBRARY_PATH=(unset)" "argument=--softboard" "argument=-platform" "argument=xcb" \
        "argument=two words" "argument=" "argument=*")" \
    -platform xcb "two words" "" "*"
exit "$failed"
