#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The software-board entry never reaches another Brenvik.dll, wherever one
# lies: the two packages as installed, with a stand-in for the board maker's
# library (WDT_STAND_IN: it leaves the file "planted-library-ran" in the
# working folder when it is loaded) in each place the library search
# reaches, and the launcher started there and Start pressed:
#
# - the run answers from the software board: every call, as the board traces
#   it, is tests/golden/first-run.trace, and standard error names the
#   installed software board as the library loaded; the stand-in leaves no
#   mark;
# - with the software board's file gone, the program reports that file as
#   missing and ends with 1, rather than take the stand-in;
# - the control: the program on its own in the same places loads the
#   stand-in.
#
# The packages are "installed" in a mount namespace of this check's own: the
# system's /usr/bin and library folder with the packages' files (and the
# stand-in) laid over them, seen by the started program only. Nothing on the
# machine changes. Needs root, as the other package checks.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/tests/display.sh"
source "$WDT_SOURCE_DIR/tests/packaging/debs.sh"
find_debs

start_display
export XDG_RUNTIME_DIR="$work"

# The packages' files, and the same without the software board's library.
installed="$work/installed"
dpkg-deb --extract "$program_deb" "$installed"
dpkg-deb --extract "$softboard_deb" "$installed"
stale="$work/stale"
cp -a "$installed" "$stale"
rm "$stale/$packaged_softboard"
softboard_file="/$packaged_softboard"

mkdir "$work/stand-in" "$work/operator-lib" "$work/downloads" "$work/empty"
cp "$WDT_STAND_IN" "$work/stand-in/Brenvik.dll"
cp "$WDT_STAND_IN" "$work/operator-lib/Brenvik.dll"
cp "$WDT_STAND_IN" "$work/downloads/Brenvik.dll"

# run_installed FILES STAND_IN_DIR WORKING_DIR COMMAND [ENV...]: starts
# COMMAND in WORKING_DIR, with FILES laid over /usr and, when STAND_IN_DIR is
# not "-", the stand-in in the system's library folder; Start is pressed, and
# Exit once the run is over (or a dialog dismissed). Sets ended and status
# (wait_for) and leaves standard error in $work/stderr.
run_installed() {
    local files=$1 stand_in=$2 dir=$3 command=$4
    shift 4
    local library_layers="$files/usr/lib/$multiarch"
    [ "$stand_in" = - ] || library_layers="$stand_in:$library_layers"
    rm -f "$dir/planted-library-ran"
    unshare --mount --propagation private bash -c '
        set -e
        mount -t overlay overlay -o "lowerdir=$1/usr/bin:/usr/bin" /usr/bin
        mount -t overlay overlay -o "lowerdir=$2:/usr/lib/'"$multiarch"'" /usr/lib/'"$multiarch"'
        cd "$3"
        shift 3
        exec env "$@"' run "$files" "$library_layers" "$dir" \
        -u LD_PRELOAD -u QT_QPA_PLATFORM "$@" SOFTBOARD_TRACE=1 "$command" 2>"$work/stderr" &
    run_to_end $! "$work/stderr"
}
# The program's report of the library it loaded, or could not.
library_report() { grep -m1 '^Loaded the device library\|^Cannot' "$work/stderr" || echo "(no report)"; }
# environment_for SEARCH_PATH: the env arguments that unset LD_LIBRARY_PATH
# (SEARCH_PATH "-") or set it to SEARCH_PATH.
environment_for() {
    if [ "$1" = - ]; then
        environment=(-u LD_LIBRARY_PATH)
    else
        environment=(LD_LIBRARY_PATH="$1")
    fi
}

# name | stand-in in the library folder (yes/no) | working folder | LD_LIBRARY_PATH ("-": unset)
softboard_cases="stand-in in the system's library folder|yes|$work/empty|-
stand-in in a folder on LD_LIBRARY_PATH|no|$work/empty|$work/operator-lib
stand-in in the working folder, named by LD_LIBRARY_PATH as .|no|$work/downloads|.
stand-in everywhere at once|yes|$work/downloads|$work/operator-lib:.:"

while IFS='|' read -r name in_library_folder dir search_path; do
    echo "== software board, $name"
    stand_in=-
    [ "$in_library_folder" = no ] || stand_in="$work/stand-in"
    environment_for "$search_path"
    run_installed "$installed" "$stand_in" "$dir" "$WDT_LAUNCHER_COMMAND" "${environment[@]}"
    check "$name: the stand-in was not loaded" not [ -e "$dir/planted-library-ran" ]
    check "$name: standard error names $softboard_file as the library loaded ($(library_report))" \
        grep -qxF "Loaded the device library $softboard_file" "$work/stderr"
    check "$name: every call answered as on the software board (tests/golden/first-run.trace)" \
        diff -u "$WDT_GOLDEN/first-run.trace" <(sed -n 's/^softboard: //p' "$work/stderr")
    check "$name: the program ended with 0 (status $status)" [ "$ended:$status" = yes:0 ]
done <<<"$softboard_cases"

# The software board's file gone: the stand-in in the library folder and on
# the search path must not take its place.
echo "== software board missing"
run_installed "$stale" "$work/stand-in" "$work/downloads" "$WDT_LAUNCHER_COMMAND" \
    LD_LIBRARY_PATH="$work/operator-lib:."
check "software board missing: the stand-in was not loaded" not [ -e "$work/downloads/planted-library-ran" ]
check "software board missing: standard error reports $softboard_file as missing ($(library_report))" \
    grep -q "^Cannot load the device library: $softboard_file: cannot open shared object file" "$work/stderr"
check "software board missing: the program ended with 1 (status $status)" [ "$ended:$status" = yes:1 ]

# The control: the program on its own finds the stand-in where the search
# reaches it. Being only a stand-in, it lacks WD_Open, which the program then
# reports.
# name | stand-in in the library folder (yes/no) | LD_LIBRARY_PATH ("-": unset) | the library loaded
control_cases="in the system's library folder|yes|-|/usr/lib/$multiarch/Brenvik.dll
in a folder on LD_LIBRARY_PATH|no|$work/operator-lib|$work/operator-lib/Brenvik.dll"
while IFS='|' read -r name in_library_folder search_path expected_file; do
    echo "== program on its own, stand-in $name"
    stand_in=-
    [ "$in_library_folder" = no ] || stand_in="$work/stand-in"
    environment_for "$search_path"
    run_installed "$installed" "$stand_in" "$work/downloads" "$WDT_PROGRAM_COMMAND" "${environment[@]}"
    check "stand-in $name: the program on its own loaded it" [ -e "$work/downloads/planted-library-ran" ]
    check "stand-in $name: standard error names $expected_file as the library loaded ($(library_report))" \
        grep -qxF "Loaded the device library $expected_file" "$work/stderr"
    check "stand-in $name: the program ended with 1 (status $status)" [ "$ended:$status" = yes:1 ]
done <<<"$control_cases"
finish
