#!/usr/bin/env bash
# The software-board entry never reaches another Brenvik.dll, wherever one
# lies: the two packages as installed, with a stand-in for the board maker's
# library (it leaves the file "planted-library-ran" in the working folder
# when it is loaded) in each place the library search reaches, and
# `watchdog-tester-softboard` started there and Start pressed:
#
# - the run answers from the software board: every call, as the board traces
#   it, is tests/golden/first-run.trace, and standard error names the
#   installed software board as the library loaded; the stand-in leaves no
#   mark;
# - with the software board's file gone, the program reports that file as
#   missing and ends with 1, rather than take the stand-in;
# - the control: plain `watchdog-tester` in the same places loads the
#   stand-in.
#
# The packages are "installed" in a mount namespace of this test's own: the
# system's /usr/bin and library folder with the packages' files (and the
# stand-in) laid over them, seen by the started program only. Nothing on the
# machine changes. Needs root, as the other package tests.
#
#   softboard_entry.sh PACKAGES_DIR PLANTED_LIBRARY GOLDEN_DIR
set -euo pipefail
packages=$1
planted=$2
golden=$3
here=$(dirname "$0")
source "$here/debs.sh"
source "$here/../process/xserver.sh"

work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work"
start_xserver "$work"
trap 'kill "$xserver_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

# The packages' files, and the same without the software board's library.
installed="$work/installed"
for package in watchdog-tester watchdog-tester-softboard; do
    dpkg-deb --extract "$(deb_of "$packages" "$package")" "$installed"
done
stale="$work/stale"
cp -a "$installed" "$stale"
rm "$stale/usr/lib/$multiarch/watchdog-tester/softboard/Brenvik.dll"

mkdir "$work/stand-in" "$work/operator-lib" "$work/downloads" "$work/empty"
cp "$planted" "$work/stand-in/Brenvik.dll"
cp "$planted" "$work/operator-lib/Brenvik.dll"
cp "$planted" "$work/downloads/Brenvik.dll"
softboard_file="/usr/lib/$multiarch/watchdog-tester/softboard/Brenvik.dll"

# run_installed FILES STAND_IN_DIR WORKING_DIR COMMAND [ENV...]: starts
# COMMAND in WORKING_DIR, with FILES laid over /usr and, when STAND_IN_DIR is
# not "-", the stand-in in the system's library folder; Start is pressed, and
# Exit once the run is over (or a dialog dismissed). Sets $status and leaves
# standard error in $work/stderr.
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

failed=0
STDERR="$work/stderr"

# name | stand-in in the library folder (yes/no) | working folder | LD_LIBRARY_PATH ("-": unset)
softboard_cases="stand-in in the system's library folder|yes|$work/empty|-
stand-in in a folder on LD_LIBRARY_PATH|no|$work/empty|$work/operator-lib
stand-in in the working folder, named by LD_LIBRARY_PATH as .|no|$work/downloads|.
stand-in everywhere at once|yes|$work/downloads|$work/operator-lib:.:"

while IFS='|' read -r name in_library_folder dir search_path; do
    stand_in=-
    [ "$in_library_folder" = yes ] && stand_in="$work/stand-in"
    environment=(-u LD_LIBRARY_PATH)
    [ "$search_path" = - ] || environment=(LD_LIBRARY_PATH="$search_path")
    run_installed "$installed" "$stand_in" "$dir" watchdog-tester-softboard "${environment[@]}"
    problems=()
    [ -e "$dir/planted-library-ran" ] && problems+=("the stand-in was loaded")
    grep -qx "Loaded the device library $softboard_file" "$work/stderr" ||
        problems+=("standard error does not name $softboard_file as the library loaded")
    diff -u "$golden/first-run.trace" <(sed -n 's/^softboard: //p' "$work/stderr") >"$work/diff" ||
        problems+=("the calls are not those of a run on the software board: $(cat "$work/diff")")
    [ "$status" -eq 0 ] || problems+=("the program ended with $status, not 0")
    report "software board, $name" "${problems[@]}"
done <<<"$softboard_cases"

# The software board's file gone: the stand-in in the library folder and on
# the search path must not take its place.
run_installed "$stale" "$work/stand-in" "$work/downloads" watchdog-tester-softboard \
    LD_LIBRARY_PATH="$work/operator-lib:."
problems=()
[ -e "$work/downloads/planted-library-ran" ] && problems+=("the stand-in was loaded")
grep -q "^Cannot load the device library: $softboard_file: cannot open shared object file" "$work/stderr" ||
    problems+=("standard error does not report $softboard_file as missing")
[ "$status" -eq 1 ] || problems+=("the program ended with $status, not 1")
report "software board missing" "${problems[@]}"

# The control: the plain entry finds the stand-in where the search reaches it.
# Being only a stand-in, it lacks WD_Open, which the program then reports.
control_cases="in the system's library folder|yes|-|/usr/lib/$multiarch/Brenvik.dll
in a folder on LD_LIBRARY_PATH|no|$work/operator-lib|$work/operator-lib/Brenvik.dll"
while IFS='|' read -r name in_library_folder search_path expected_file; do
    stand_in=-
    [ "$in_library_folder" = yes ] && stand_in="$work/stand-in"
    environment=(-u LD_LIBRARY_PATH)
    [ "$search_path" = - ] || environment=(LD_LIBRARY_PATH="$search_path")
    run_installed "$installed" "$stand_in" "$work/downloads" watchdog-tester "${environment[@]}"
    problems=()
    [ -e "$work/downloads/planted-library-ran" ] || problems+=("the stand-in was not loaded")
    grep -qx "Loaded the device library $expected_file" "$work/stderr" ||
        problems+=("standard error does not name $expected_file as the library loaded")
    [ "$status" -eq 1 ] || problems+=("the program ended with $status, not 1")
    report "plain entry, stand-in $name" "${problems[@]}"
done <<<"$control_cases"
exit "$failed"
