# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Sourced by every shell check: the one vocabulary of a check. A check
# states each expectation with `check` (or reports one with `fail`), stops
# with `fatal` when nothing after can be checked, and ends with `finish`,
# which prints the one summary line and gives the status: 0 when every
# expectation held, 1 otherwise.
#
#   check WHAT COMMAND...   runs COMMAND: "ok: WHAT", or "FAIL: WHAT" (counted)
#   fail WHAT [DETAIL...]   "FAIL: WHAT", each DETAIL indented below it
#   fatal WHAT [DETAIL...]  fail, then finish
#   finish                  "<check>: all N checks passed" or
#                           "<check>: F of N checks FAILED", and exit
#   not COMMAND...          succeeds when COMMAND fails
#   at_exit COMMAND         COMMAND (a string) runs when the check exits, the
#                           last one added first
#   wait_for PID SECONDS    waits for process PID to end, and ends it after
#                           SECONDS: sets ended (yes or no) and status
#   work                    the check's own temporary folder, removed at exit
#   fresh_folder FOLDER     FOLDER, empty and marked as a check's, for what a
#                           check keeps for the checks after it; one that
#                           exists without the mark was not made by a check,
#                           and the check stops there, changing nothing
#   copy_source COPY        the source as it is (the files git tracks and the
#                           new ones it does not ignore) into COPY
#   folder_sums FOLDER      every file under FOLDER with its SHA-256, a line
#                           each, sorted by path
#   paragraphs              the paragraphs of standard input (separated by
#                           empty lines), one a line, single blanks between
#                           their words
#   licence_terms           the terms of the tree's licence, the text of
#                           LICENSES/<WDT_LICENSE>.txt below its copyright
#                           line, as paragraphs prints them
#
# The build's facts (facts.sh, written by cmake/facts.cmake: names, versions,
# file names and the build's folders) are read from the file WDT_FACTS names,
# which CTest sets for every check. By hand:
#   WDT_FACTS=build/windows/facts.sh tests/windows/folder.sh
#
# The arguments of a check are the cases it runs, if it has any; everything
# else comes from the facts.

check_name=$(basename "$0" .sh)
checks_run=0
checks_failed=0

# A check reads its arguments before anything else: -h and --help print its
# header comment and how to run it by hand, and an option it does not know
# is refused with status 2. (Its arguments are cases, which never start with
# a dash.)
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/usage.sh"
for argument in "$@"; do
    case $argument in
        -h | --help)
            usage
            echo
            echo "By hand, on the facts of a build: WDT_FACTS=build/<preset>/facts.sh" \
                "${usage_script#"$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/"} [CASE...]"
            exit 0
            ;;
        -*) usage_error "unknown option $argument" ;;
    esac
done

# shellcheck source=/dev/null # written by CMake
source "${WDT_FACTS:?WDT_FACTS must name facts.sh of a build}"

check() {
    local what=$1
    shift
    checks_run=$((checks_run + 1))
    if "$@"; then
        echo "ok: $what"
    else
        checks_failed=$((checks_failed + 1))
        echo "FAIL: $what"
    fi
}

fail() {
    checks_run=$((checks_run + 1))
    checks_failed=$((checks_failed + 1))
    echo "FAIL: $1"
    shift
    (($# == 0)) || printf '    %s\n' "$@"
}

fatal() {
    fail "$@"
    finish
}

finish() {
    if ((checks_failed)); then
        echo "$check_name: $checks_failed of $checks_run checks FAILED"
        exit 1
    fi
    if ((checks_run == 0)); then
        echo "$check_name: no check ran"
        exit 1
    fi
    echo "$check_name: all $checks_run checks passed"
    exit 0
}

not() { ! "$@"; }

exit_commands=()
at_exit() { exit_commands+=("$1"); }
run_exit_commands() {
    local i
    for ((i = ${#exit_commands[@]} - 1; i >= 0; i--)); do
        eval "${exit_commands[i]}" || true
    done
}
trap run_exit_commands EXIT

wait_for() {
    local pid=$1 seconds=$2
    ended=yes
    if ! timeout "$seconds" tail --pid="$pid" -f /dev/null; then
        ended=no
        kill "$pid" 2>/dev/null || true
    fi
    status=0
    wait "$pid" 2>/dev/null || status=$?
}

fresh_folder() {
    local folder=$1 marker=.made-by-a-check
    if [ -e "$folder" ] && [ ! -f "$folder/$marker" ]; then
        fatal "$folder exists and was not made by a check; nothing was changed"
    fi
    rm -rf "$folder"
    mkdir -p "$folder"
    : >"$folder/$marker"
}

copy_source() {
    mkdir -p "$1"
    # A file deleted but not yet committed is still in git's index; it is
    # not part of the source as it is.
    (cd "$WDT_SOURCE_DIR" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do
            if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
        done | xargs -0 cp --parents --target-directory="$1" --)
}

folder_sums() {
    (cd "$1" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
}

paragraphs() { awk 'BEGIN { RS = "" } { gsub(/[ \t\r\n]+/, " "); sub(/^ /, ""); sub(/ $/, ""); print }'; }

licence_terms() { sed '1,/^Copyright/d' "$WDT_SOURCE_DIR/LICENSES/$WDT_LICENSE.txt" | paragraphs; }

work=$(mktemp -d)
at_exit 'rm -rf "$work"'
