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
#   missing and ends with 1, rather than take the stand-in.
#
# The control, and the folders an operator may install the maker's library
# in: the program on its own loads the stand-in from a folder on
# LD_LIBRARY_PATH, or else from the folders the loader searches by itself,
# /usr/lib/<multiarch> and then /usr/lib. It never finds it in
# /usr/local/lib, which only the loader's cache names, not even after
# ldconfig has run: the cache holds only files named lib*.so*.
#
# The packages are "installed" in a mount namespace of this check's own: the
# system's /usr with the packages' files and the stand-in laid over it, and,
# for ldconfig, /etc and /var too; whatever is written there stays in memory
# of the namespace, seen by the started program only. Nothing on the machine
# changes. (/lib is /usr/lib on a merged-/usr system, so the loader's /lib
# folders are laid over too.) Needs root, as the other package checks.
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

mkdir "$work/operator-lib" "$work/downloads" "$work/empty" "$work/in-memory"
cp "$WDT_STAND_IN" "$work/operator-lib/Brenvik.dll"
cp "$WDT_STAND_IN" "$work/downloads/Brenvik.dll"

# run_installed FILES STAND_IN_FOLDERS LDCONFIG WORKING_DIR COMMAND [ENV...]:
# starts COMMAND in WORKING_DIR, with FILES laid over /usr and the stand-in in
# each of STAND_IN_FOLDERS (folders under /usr, separated by blanks; "-":
# none), after ldconfig when LDCONFIG is "yes" (its report in
# $work/ldconfig.log); Start is pressed, and Exit once the run is over (or a
# dialog dismissed). Sets ended and status (wait_for) and leaves standard
# error in $work/stderr and the folders that held the stand-in, as the
# program saw them, in $work/laid.
run_installed() {
    local files=$1 stand_in_folders=$2 ldconfig=$3 dir=$4 command=$5 folder
    shift 5
    local layers="$files/usr"
    rm -rf "$work/stand-in" "$work/laid" "$work/ldconfig.log" "$dir/planted-library-ran"
    if [ "$stand_in_folders" != - ]; then
        for folder in $stand_in_folders; do
            [ "${folder#/usr/}" != "$folder" ] || fatal "the stand-in can only be laid under /usr, not in $folder"
            mkdir -p "$work/stand-in/${folder#/usr/}"
            cp "$WDT_STAND_IN" "$work/stand-in/${folder#/usr/}/Brenvik.dll"
        done
        layers="$work/stand-in:$layers"
    fi
    unshare --mount --propagation private bash -c '
        set -e
        work=$1 layers=$2 ldconfig=$3 stand_in_folders=$4 dir=$5
        shift 5
        # Each overlay writes into memory of this namespace, never into the
        # folder it covers.
        mount -t tmpfs in-memory "$work/in-memory"
        lay_over() {
            mkdir "$work/in-memory/$1" "$work/in-memory/$1-work"
            mount -t overlay overlay -o "lowerdir=$2,upperdir=$work/in-memory/$1,workdir=$work/in-memory/$1-work" "/$1"
        }
        lay_over usr "$layers:/usr"
        if [ "$ldconfig" = yes ]; then
            # ldconfig writes /etc/ld.so.cache and /var/cache/ldconfig, and
            # links in the folders it reads, all under /usr here.
            lay_over etc /etc
            lay_over var /var
            ldconfig -v >"$work/ldconfig.log" 2>&1
        fi
        for folder in $stand_in_folders; do
            if [ -f "$folder/Brenvik.dll" ]; then echo "$folder"; fi
        done >"$work/laid"
        cd "$dir"
        exec env "$@"' run "$work" "$layers" "$ldconfig" "${stand_in_folders#-}" "$dir" \
        -u LD_PRELOAD -u QT_QPA_PLATFORM "$@" SOFTBOARD_TRACE=1 "$command" 2>"$work/stderr" &
    run_to_end $! "$work/stderr"
}
# check_laid NAME STAND_IN_FOLDERS: the stand-in was where the case puts it.
check_laid() {
    [ "$2" = - ] ||
        check "$1: the program saw the stand-in in $2 ($(paste -sd' ' "$work/laid"))" \
            [ "$(paste -sd' ' "$work/laid")" = "$2" ]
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

# name | the stand-in's folders under /usr ("-": none) | working folder | LD_LIBRARY_PATH ("-": unset)
softboard_cases="stand-in in the folders the loader searches by itself|/usr/lib/$multiarch /usr/lib|$work/empty|-
stand-in in a folder on LD_LIBRARY_PATH|-|$work/empty|$work/operator-lib
stand-in in the working folder, named by LD_LIBRARY_PATH as .|-|$work/downloads|.
stand-in everywhere at once|/usr/lib/$multiarch /usr/lib /usr/local/lib|$work/downloads|$work/operator-lib:.:"

while IFS='|' read -r name stand_in_folders dir search_path; do
    echo "== software board, $name"
    environment_for "$search_path"
    run_installed "$installed" "$stand_in_folders" no "$dir" "$WDT_LAUNCHER_COMMAND" "${environment[@]}"
    check_laid "$name" "$stand_in_folders"
    check "$name: the stand-in was not loaded" not [ -e "$dir/planted-library-ran" ]
    check "$name: standard error names $softboard_file as the library loaded ($(library_report))" \
        grep -qxF "Loaded the device library $softboard_file" "$work/stderr"
    check "$name: every call answered as on the software board (tests/golden/first-run.trace)" \
        diff -u "$WDT_GOLDEN/first-run.trace" <(sed -n 's/^softboard: //p' "$work/stderr")
    check "$name: the program ended with 0 (status $status)" [ "$ended:$status" = yes:0 ]
done <<<"$softboard_cases"

# The software board's file gone: the stand-in in the library folders and on
# the search path must not take its place.
echo "== software board missing"
run_installed "$stale" "/usr/lib/$multiarch /usr/lib" no "$work/downloads" "$WDT_LAUNCHER_COMMAND" \
    LD_LIBRARY_PATH="$work/operator-lib:."
check_laid "software board missing" "/usr/lib/$multiarch /usr/lib"
check "software board missing: the stand-in was not loaded" not [ -e "$work/downloads/planted-library-ran" ]
check "software board missing: standard error reports $softboard_file as missing ($(library_report))" \
    grep -q "^Cannot load the device library: $softboard_file: cannot open shared object file" "$work/stderr"
check "software board missing: the program ended with 1 (status $status)" [ "$ended:$status" = yes:1 ]

# The control, and where an operator's copy is found: the program on its own
# loads the stand-in where the search reaches it, the first folder first.
# Being only a stand-in, it lacks WD_Open, which the program then reports.
# Where the search does not reach it, the program reports the library
# missing; either way it ends with 1.
# name | the stand-in's folders under /usr ("-": none) | ldconfig run first (yes/no) | LD_LIBRARY_PATH ("-": unset) | the library loaded ("none": reported missing)
control_cases="in /usr/lib/$multiarch, which the loader searches by itself|/usr/lib/$multiarch|no|-|/usr/lib/$multiarch/Brenvik.dll
in /usr/lib, which the loader searches by itself|/usr/lib|no|-|/usr/lib/Brenvik.dll
in /usr/lib/$multiarch and /usr/lib: the first is taken|/usr/lib/$multiarch /usr/lib|no|-|/usr/lib/$multiarch/Brenvik.dll
in /usr/local/lib, which only the loader's cache names|/usr/local/lib|no|-|none
in /usr/local/lib after ldconfig, whose cache holds only lib*.so* files|/usr/local/lib|yes|-|none
in a folder on LD_LIBRARY_PATH|-|no|$work/operator-lib|$work/operator-lib/Brenvik.dll
in a folder on LD_LIBRARY_PATH and in /usr/lib/$multiarch: LD_LIBRARY_PATH's is taken|/usr/lib/$multiarch|no|$work/operator-lib|$work/operator-lib/Brenvik.dll"
while IFS='|' read -r name stand_in_folders ldconfig search_path expected_file; do
    echo "== program on its own, stand-in $name"
    environment_for "$search_path"
    run_installed "$installed" "$stand_in_folders" "$ldconfig" "$work/downloads" "$WDT_PROGRAM_COMMAND" \
        "${environment[@]}"
    name="stand-in $name"
    check_laid "$name" "$stand_in_folders"
    if [ "$ldconfig" = yes ]; then
        check "$name: ldconfig read /usr/local/lib ($(grep -m1 '^/usr/local/lib:' "$work/ldconfig.log" || echo "no such line in its report"))" \
            grep -q '^/usr/local/lib:' "$work/ldconfig.log"
    fi
    if [ "$expected_file" = none ]; then
        check "$name: the program on its own did not load it" not [ -e "$work/downloads/planted-library-ran" ]
        check "$name: standard error reports the library missing ($(library_report))" \
            grep -q '^Cannot load the device library: Brenvik.dll: cannot open shared object file' "$work/stderr"
    else
        check "$name: the program on its own loaded it" [ -e "$work/downloads/planted-library-ran" ]
        check "$name: standard error names $expected_file as the library loaded ($(library_report))" \
            grep -qxF "Loaded the device library $expected_file" "$work/stderr"
    fi
    check "$name: the program ended with 1 (status $status)" [ "$ended:$status" = yes:1 ]
done <<<"$control_cases"
finish
