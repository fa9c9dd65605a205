#!/usr/bin/env bash
# The software-board entry on Windows never reaches another Brenvik.dll,
# wherever one lies. On a copy of the Windows folder, under 32-bit wine on an
# X server of its own (the caller has run wine_use), with a stand-in for the
# board maker's library (it leaves the file "planted-library-ran" in the
# working folder when it is loaded) in each place Windows' DLL search
# reaches, softboard\watchdog-tester-softboard.exe is started and Start
# pressed:
#
# - the run answers from the software board: every call, as the board traces
#   it, is tests/golden/first-run.trace, standard error names the folder's
#   softboard\Brenvik.dll as the library loaded, and the stand-in leaves no
#   mark;
# - with softboard\Brenvik.dll gone, the program reports that file and ends
#   with 1, rather than take the stand-in beside it;
# - the control: watchdog-tester.exe itself loads the stand-in beside it.
#
#   softboard_entry.sh FOLDER STAND_IN GOLDEN_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
folder="$(cd "$1" && pwd)"
stand_in=$2
golden=$3

source "$root/scripts/windows/wine.sh"
source "$root/tests/process/xserver.sh"

wine_end_session
work=$(mktemp -d)
system_copy="$WINEPREFIX/drive_c/windows/system32/Brenvik.dll"
start_xserver "$work"
trap 'wine_end_session; rm -f "$system_copy"; kill "$xserver_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
unset WINEPATH

# The folder as Windows names it: wine's drive Z: is the Unix root.
windows_path() { echo "Z:$1" | tr / '\\'; }

# run PROGRAM [ENV...]: starts PROGRAM (a Windows path) in $work/cwd, presses
# Start, and Exit once the run is over (or dismisses the dialog that reports
# a library failure). Sets $status; standard error in $work/stderr, without
# CRs.
run() {
    local program=$1
    shift
    rm -f "$work/cwd/planted-library-ran"
    (cd "$work/cwd" && exec env SOFTBOARD_TRACE=1 "$@" "$WINE" "$program" 2>"$work/stderr.raw") &
    run_to_end $! "$work/stderr.raw"
    tr -d '\r' <"$work/stderr.raw" >"$work/stderr"
}

failed=0
STDERR="$work/stderr"

app="$work/app"
cp -a "$folder" "$app"
mkdir "$work/cwd" "$work/on-path"
launcher='softboard\watchdog-tester-softboard.exe'
softboard_file="$(windows_path "$app")\\softboard\\Brenvik.dll"

# place_stand_in PLACE: the stand-in in PLACE and nowhere else; prints the
# environment the run needs for it.
place_stand_in() {
    rm -f "$app/Brenvik.dll" "$system_copy" "$work/cwd/Brenvik.dll" "$work/on-path/Brenvik.dll"
    case "$1" in
        beside-program) cp "$stand_in" "$app/Brenvik.dll" ;;
        system-folder) cp "$stand_in" "$system_copy" ;;
        on-path) cp "$stand_in" "$work/on-path/Brenvik.dll"; echo "WINEPATH=$(windows_path "$work/on-path")" ;;
        working-folder) cp "$stand_in" "$work/cwd/Brenvik.dll" ;;
    esac
}

for place in beside-program system-folder on-path working-folder; do
    read -r -a environment <<<"$(place_stand_in "$place")"
    run "$(windows_path "$app")\\$launcher" "${environment[@]}"
    problems=()
    [ -e "$work/cwd/planted-library-ran" ] && problems+=("the stand-in was loaded")
    grep -qxF "Loaded the device library $softboard_file" "$work/stderr" ||
        problems+=("standard error does not name $softboard_file as the library loaded")
    diff -u "$golden/first-run.trace" <(sed -n 's/^softboard: //p' "$work/stderr") >"$work/diff" ||
        problems+=("the calls are not those of a run on the software board: $(head -n 12 "$work/diff")")
    [ "$status" -eq 0 ] || problems+=("the launcher ended with $status, not 0")
    report "software board, stand-in $place" "${problems[@]}"
done

# The software board gone: the stand-in beside the program must not take its place.
place_stand_in beside-program >/dev/null
mv "$app/softboard/Brenvik.dll" "$work/softboard-away.dll"
run "$(windows_path "$app")\\$launcher"
mv "$work/softboard-away.dll" "$app/softboard/Brenvik.dll"
problems=()
[ -e "$work/cwd/planted-library-ran" ] && problems+=("the stand-in was loaded")
grep -qF "Cannot load the device library $softboard_file: " "$work/stderr" ||
    problems+=("standard error does not report $softboard_file as missing")
[ "$status" -eq 1 ] || problems+=("the launcher ended with $status, not 1")
report "software board missing, stand-in beside-program" "${problems[@]}"

# The control: the plain entry loads the stand-in beside it. Being only a
# stand-in, it lacks WD_Open, which the program then reports.
place_stand_in beside-program >/dev/null
run "$(windows_path "$app")\\watchdog-tester.exe"
problems=()
[ -e "$work/cwd/planted-library-ran" ] || problems+=("the stand-in was not loaded")
grep -qxF "Loaded the device library $(windows_path "$app")\\Brenvik.dll" "$work/stderr" ||
    problems+=("standard error does not name the stand-in as the library loaded")
[ "$status" -eq 1 ] || problems+=("the program ended with $status, not 1")
report "plain entry, stand-in beside-program" "${problems[@]}"
exit "$failed"
