#!/usr/bin/env bash
# The software board's launcher puts the board's folder first on the library
# search path, keeps the folders already there in their order, never leaves
# an empty entry (the loader reads one as the working folder) and hands every
# argument to the program unchanged.
#
#   softboard_launcher.sh LAUNCHER SOFTBOARD_DIR
# LAUNCHER is made from the packaged launcher's template with
# print_environment.sh as its program.
set -euo pipefail
launcher=$1
board=$2

failed=0
# check NAME SETTING EXPECTED: the launcher, started with LD_LIBRARY_PATH
# unset (SETTING "-") or set to SETTING, passes EXPECTED on.
check() {
    local output
    if [ "$2" = - ]; then
        output=$(env -u LD_LIBRARY_PATH "$launcher")
    else
        output=$(env LD_LIBRARY_PATH="$2" "$launcher")
    fi
    if [ "$output" = "LD_LIBRARY_PATH=$3" ]; then
        echo "ok: $1"
    else
        echo "FAIL: $1: LD_LIBRARY_PATH \"$2\" gave \"$output\", not \"LD_LIBRARY_PATH=$3\"" >&2
        failed=1
    fi
}

check "unset" - "$board"
check "empty" "" "$board"
check "only a colon" ":" "$board"
check "one folder" "/opt/maker" "$board:/opt/maker"
check "two folders keep their order" "/opt/b:/opt/a" "$board:/opt/b:/opt/a"
check "leading empty entry" ":/opt/maker" "$board:/opt/maker"
check "trailing empty entry" "/opt/maker:" "$board:/opt/maker"
check "empty entry between" "/opt/b::/opt/a" "$board:/opt/b:/opt/a"
check "blank and pattern characters kept" "/opt/my lib:/opt/*" "$board:/opt/my lib:/opt/*"

# Arguments reach the program one for one, blanks and all.
expected=$(printf '%s\n' "LD_LIBRARY_PATH=$board" "argument=-platform" "argument=xcb" \
    "argument=two words" "argument=")
output=$(env -u LD_LIBRARY_PATH "$launcher" -platform xcb "two words" "")
if [ "$output" = "$expected" ]; then
    echo "ok: arguments passed on unchanged"
else
    echo "FAIL: arguments: got" >&2
    echo "$output" >&2
    failed=1
fi
exit "$failed"
