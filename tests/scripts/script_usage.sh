#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Every command of the project, each executable file under scripts/, .ci/
# and tests/ (as git tracks it, or would add it), answers -h and --help with
# its usage and status 0, and an unknown option with its usage on standard
# error and status 2; in each case it does nothing else. The one exception
# is a stand-in for the program, which must hand on every argument it is
# given (listed below, with why).
#
# Each runs in a copy of the source, with a home and a temporary folder of
# its own, and with stand-ins first on PATH for the commands that do work
# (installing, building, running a program, writing or deleting a file):
# a stand-in notes its call and fails, so a script that goes on stops at its
# first one. No call may be noted, and the copy, the home and the temporary
# folder must be as they were, file by file.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"

# The cases: name | arguments | status | where the usage goes.
cases=(
    "--help prints the usage|--help|0|stdout"
    "-h prints the usage|-h|0|stdout"
    "an unknown option is refused with the usage|--no-such-option|2|stderr"
)

# The commands whose call is work.
working_commands=(
    apt apt-get apt-cache dpkg dpkg-query dpkg-source dpkg-architecture dpkg-parsechangelog sudo
    cmake ctest cpack ninja make git
    wine wine64 wineboot wineserver xvfb-run Xvfb xdotool valgrind osslsigncode openssl makensis zip unzip
    cp mv rm mkdir mktemp ln touch install chmod tee flock
)
stand_ins=$work/stand-ins
calls=$work/calls
mkdir "$stand_ins"
for command in "${working_commands[@]}"; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$command" "$calls" >"$stand_ins/$command"
    chmod +x "$stand_ins/$command"
done

# Where the scripts run: the copy of the source, the home, the temporary
# folder, and the cache folder that Qt for Windows would be built into.
sandbox=$work/sandbox
copy_source "$sandbox/source"
mkdir "$sandbox/home" "$sandbox/tmp" "$sandbox/qt"

# The commands: what git lists (tracked, or new and not ignored) that is
# executable, in the index or on disk, but the stand-ins.
stand_ins_for_programs=(
    # Prints the arguments the launcher under test hands the program.
    tests/packaging/print_environment.sh
)
cd "$WDT_SOURCE_DIR"
mapfile -t commands < <(
    {
        git ls-files --stage -- scripts .ci tests | awk '$1 == "100755" { sub(/^[^\t]*\t/, ""); print }'
        git ls-files --cached --others --exclude-standard -- scripts .ci tests |
            while IFS= read -r file; do if [ -x "$file" ]; then echo "$file"; fi; done
    } | LC_ALL=C sort -u | grep -vxF -f <(printf '%s\n' "${stand_ins_for_programs[@]}")
)
cd "$sandbox/source"

# state: every file and folder of the sandbox, its type and mode, and each
# file's SHA-256.
state() {
    (cd "$sandbox" && find . -printf '%y %m %p\n' | LC_ALL=C sort)
    folder_sums "$sandbox"
}

# run SCRIPT ARGUMENT...: SCRIPT of the copy, from its top folder, with the
# stand-ins first on PATH; its status in status, its outputs in
# $work/stdout and $work/stderr, the calls it made in $calls.
run() {
    : >"$calls"
    status=0
    PATH="$stand_ins:$PATH" HOME="$sandbox/home" TMPDIR="$sandbox/tmp" WDT_WINDOWS_QT_DIR="$sandbox/qt/prefix" \
        timeout 120 "$@" </dev/null >"$work/stdout" 2>"$work/stderr" || status=$?
}

no_calls() {
    [ ! -s "$calls" ] || { sed 's/^/    called: /' "$calls"; false; }
}
unchanged() {
    diff <(echo "$before") <(state) | sed 's/^/    /'
}
names_script() {
    [ -s "$1" ] && grep -qF -e "$2" "$1"
}
indented() { sed "s/^/    $1| /" "$2"; }

echo "== the stand-ins see a script's work"
run scripts/install-deps.sh
check "scripts/install-deps.sh without arguments is seen at work ($(wc -l <"$calls") calls noted)" [ -s "$calls" ]

check "there are commands under scripts/, .ci/ and tests/ (${#commands[@]})" [ "${#commands[@]}" -gt 0 ]
for script in "${commands[@]}"; do
    echo "== $script"
    for row in "${cases[@]}"; do
        IFS='|' read -r name arguments expected stream <<<"$row"
        other=stderr
        [ "$stream" = stdout ] || other=stdout
        before=$(state)
        failed_before=$checks_failed
        # shellcheck disable=SC2086 # the arguments of the row, split
        run "$script" $arguments
        check "$script: $name: status $expected (it was $status)" [ "$status" -eq "$expected" ]
        check "$script: $name: the usage on $stream names $(basename "$script")" \
            names_script "$work/$stream" "$(basename "$script")"
        check "$script: $name: nothing on $other" [ ! -s "$work/$other" ]
        check "$script: $name: no command that works was called" no_calls
        check "$script: $name: no file in the source, the home or the temporary folder changed" unchanged
        if ((checks_failed > failed_before)); then
            indented stdout "$work/stdout" | head -n 15
            indented stderr "$work/stderr" | head -n 15
        fi
    done
done
finish
