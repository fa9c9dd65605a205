# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Sourced by the Windows checks, after checklib.sh, display.sh and
# winelib.sh: the programs of a Windows folder (the unzipped zip, a copy of
# it or an install), started and used as an operator does, each case a few
# expectations. FOLDER is a Unix path; the programs' files are the facts
# WDT_PROGRAM_FILE, WDT_LAUNCHER_FILE and WDT_SOFTBOARD_FILE.
#
#   check_run FOLDER        through the software board's launcher, from an
#                           empty working folder: a complete run whose text
#                           (copied from the output box) is
#                           tests/golden/first-run.log and whose calls, as
#                           the software board traces them, are
#                           tests/golden/first-run.trace; Exit ends the
#                           program and the launcher with 0
#   check_planted FOLDER    the program started in a folder holding a
#                           Brenvik.dll (the software board, which would
#                           trace its calls): it is not loaded; Start reports
#                           the missing library and the program ends with 1
#   check_stderr_to_file FOLDER
#                           the program started from a command prompt with
#                           its standard error redirected to a file, its
#                           library found on PATH: the file names the library
#                           loaded
#   check_launcher_alone FOLDER
#                           the launcher alone at the root of drive C:: it
#                           says why it cannot start the program, ends with 1
#   check_entry_with_stand_in FOLDER PLACE
#                           a stand-in for the board maker's library (it
#                           leaves a mark when loaded) in PLACE: beside-program,
#                           system-folder, on-path or working-folder; the
#                           launcher's run answers from FOLDER's software board
#                           alone, and the stand-in leaves no mark
#   check_entry_without_softboard FOLDER
#                           the software board gone, the stand-in beside the
#                           program: the launcher reports the missing file and
#                           ends with 1, and does not take the stand-in
#   check_plain_with_stand_in FOLDER PLACE
#                           the control: the program started on its own loads
#                           the stand-in in PLACE (being only a stand-in, it
#                           lacks WD_Open, which the program reports)
#
# Screenshots go into WDT_SCREENSHOTS/SCREENSHOT_PREFIX (default: the
# check's name).

screenshot_folder="$WDT_SCREENSHOTS/${SCREENSHOT_PREFIX:-$check_name}"
mkdir -p "$screenshot_folder"
mkdir -p "$work/cwd" "$work/on-path"

# The Windows path of a file in the prefix's drive C: or elsewhere (Z:).
dos_path() {
    if [[ "$1" == "$drive"/* ]]; then
        local rest=${1#"$drive"/}
        echo "C:\\${rest//\//\\}"
    else
        windows_path "$1"
    fi
}

# The software board's trace lines in a program's standard error.
traced_calls() { tr -d '\r' <"$1" | sed -n 's/^softboard: //p'; }

# start PROGRAM [ENV...]: starts PROGRAM (a Unix path) in $work/cwd, standard
# error into $work/stderr.raw; its process id in pid.
start() {
    local program=$1
    shift
    rm -f "$work/cwd/planted-library-ran"
    (cd "$work/cwd" && exec env SOFTBOARD_TRACE=1 "$@" "$WINE" "$program" 2>"$work/stderr.raw") &
    pid=$!
}
# stderr: what the program wrote on standard error, without CRs.
stderr() { tr -d '\r' <"$work/stderr.raw"; }

check_run() {
    local folder=$1 window
    end_wine
    start "$folder/$WDT_LAUNCHER_FILE"
    window=$(find_window Form1) || true
    [ -n "$window" ] || { fail "no window opened" "$(stderr)"; kill "$pid"; return; }
    press_start "$window" "$work/stderr.raw" || true
    for _ in $(seq 600); do
        grep -q '^softboard: WD_Close(' "$work/stderr.raw" && break
        sleep 0.1
    done
    import -window root "$screenshot_folder/run.png"
    # The output box's text, as an operator copies it.
    rm -f "$work/window-text"
    click "$window" txtOutput
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 50); do
        xclip -selection clipboard -o >"$work/window-text" 2>/dev/null && [ -s "$work/window-text" ] && break
        sleep 0.1
    done
    click "$window" btnExit
    wait_for "$pid" 30
    check "Exit ended the program" [ "$ended" = yes ]
    check "the window's text is tests/golden/first-run.log" \
        diff -u "$WDT_GOLDEN/first-run.log" <(tr -d '\r' <"$work/window-text")
    check "the library calls are those of tests/golden/first-run.trace" \
        diff -u "$WDT_GOLDEN/first-run.trace" <(traced_calls "$work/stderr.raw")
    check "the launcher ended with 0 (status $status)" [ "$status" -eq 0 ]
}

check_planted() {
    local folder=$1 window dialog
    end_wine
    cp "$folder/$WDT_SOFTBOARD_FILE" "$work/cwd/Brenvik.dll"
    start "$folder/$WDT_PROGRAM_FILE"
    window=$(find_window Form1) || true
    [ -z "$window" ] || press_start "$window" "$work/stderr.raw" || true
    dialog=$(find_window 'Device library error') || true
    import -window root "$screenshot_folder/planted-library.png"
    [ -z "$dialog" ] || xdotool windowfocus --sync "$dialog" key Return
    wait_for "$pid" 30
    rm -f "$work/cwd/Brenvik.dll"
    check "the window opened" [ -n "$window" ]
    check "the Brenvik.dll in the working folder was not loaded" not grep -q '^softboard: ' "$work/stderr.raw"
    check "a dialog reported the missing library" [ -n "$dialog" ]
    check "standard error reports the missing library ($(stderr | head -n1))" \
        grep -q '^Cannot load the device library Brenvik\.dll: ' <(stderr)
    check "the program ended after the report, with 1 (status $status)" [ "$ended:$status" = yes:1 ]
}

check_stderr_to_file() {
    local folder=$1 window library
    end_wine
    library="$folder/$(dirname "$WDT_SOFTBOARD_FILE")"
    rm -f "$work/library.txt"
    # As an operator types it at a command prompt; cmd runs the batch file
    # and waits for the program.
    printf '@"%s" 2> "%s"\r\n' "$(windows_path "$folder/$WDT_PROGRAM_FILE")" "$(windows_path "$work/library.txt")" \
        >"$work/redirect.bat"
    (cd "$work/cwd" && exec env WINEPATH="$(windows_path "$library")" "$WINE" cmd /c "$(windows_path "$work/redirect.bat")") &
    pid=$!
    window=$(find_window Form1) || true
    [ -z "$window" ] || press_start "$window" "$work/library.txt" || true
    [ -z "$window" ] || click "$window" btnExit
    wait_for "$pid" 30
    check "standard error redirected from a command prompt names the library loaded ($(head -n1 "$work/library.txt" 2>/dev/null | tr -d '\r'))" \
        grep -qixF "Loaded the device library $(dos_path "$folder/$WDT_SOFTBOARD_FILE")" <(tr -d '\r' <"$work/library.txt")
}

check_launcher_alone() {
    local folder=$1 dialog launcher_name
    end_wine
    launcher_name=$(basename "$WDT_LAUNCHER_FILE")
    [ ! -e "$drive/$launcher_name" ] || fatal "C:\\$launcher_name is there already: it is not this check's, and stays"
    cp "$folder/$WDT_LAUNCHER_FILE" "$drive/$launcher_name"
    ("$WINE" "C:\\$launcher_name" 2>"$work/stderr.raw") &
    pid=$!
    dialog=$(find_window "$(sed 's/[][\\.*^$()+?{}|]/\\&/g' <<<"$WDT_SOFTBOARD_ENTRY_NAME")") || true
    [ -z "$dialog" ] || xdotool windowfocus --sync "$dialog" key Return
    wait_for "$pid" 30
    rm -f "$drive/$launcher_name"
    check "the launcher at C:\\ showed a dialog" [ -n "$dialog" ]
    check "it says why it cannot start the program ($(stderr | head -n1))" \
        grep -q "which has no folder above it for $WDT_PROGRAM_FILE" <(stderr)
    check "it ended after its report, with 1 (status $status)" [ "$ended:$status" = yes:1 ]
}

# place_stand_in FOLDER PLACE: the stand-in in PLACE, for the programs of
# FOLDER; the file in stand_in, the environment a run needs for it in
# stand_in_environment. A Brenvik.dll already there is not this check's: it
# stops rather than replace it.
stand_in=""
place_stand_in() {
    local folder=$1
    stand_in_environment=()
    case $2 in
        beside-program) stand_in="$folder/Brenvik.dll" ;;
        system-folder) stand_in="$drive/$system_dlls/Brenvik.dll" ;;
        on-path)
            stand_in="$work/on-path/Brenvik.dll"
            stand_in_environment=("WINEPATH=$(windows_path "$work/on-path")")
            ;;
        working-folder) stand_in="$work/cwd/Brenvik.dll" ;;
        *) fatal "no place '$2' for the stand-in" ;;
    esac
    [ ! -e "$stand_in" ] || fatal "$stand_in is there already: it is not this check's, and stays"
    cp "$WDT_STAND_IN" "$stand_in"
}
# remove_stand_in: the stand-in this check placed goes again, and only that.
remove_stand_in() {
    [ -z "$stand_in" ] || rm -f "$stand_in"
    stand_in=""
}
at_exit remove_stand_in

# run_with_stand_in PROGRAM FOLDER PLACE: PROGRAM (a Unix path) driven through
# a run as run_to_end does, with the stand-in in PLACE.
run_with_stand_in() {
    end_wine
    place_stand_in "$2" "$3"
    start "$1" "${stand_in_environment[@]}"
    run_to_end "$pid" "$work/stderr.raw"
    remove_stand_in
}

# The program's report of the library it loaded, or could not.
library_report() { stderr | grep -m1 '^Loaded the device library\|^Cannot' || echo "(no report)"; }

check_entry_with_stand_in() {
    local folder=$1 place=$2 softboard
    run_with_stand_in "$folder/$WDT_LAUNCHER_FILE" "$folder" "$place"
    softboard=$(dos_path "$folder/$WDT_SOFTBOARD_FILE")
    check "stand-in $place: the software-board entry did not load it" not [ -e "$work/cwd/planted-library-ran" ]
    check "stand-in $place: standard error names $softboard as the library loaded ($(library_report))" \
        grep -qixF "Loaded the device library $softboard" <(stderr)
    check "stand-in $place: every call answered as on the software board (tests/golden/first-run.trace)" \
        diff -u "$WDT_GOLDEN/first-run.trace" <(traced_calls "$work/stderr.raw")
    check "stand-in $place: the launcher ended with 0 (status $status)" [ "$status" -eq 0 ]
}

check_entry_without_softboard() {
    local folder=$1 softboard
    end_wine
    softboard=$(dos_path "$folder/$WDT_SOFTBOARD_FILE")
    mv "$folder/$WDT_SOFTBOARD_FILE" "$work/softboard-away.dll"
    run_with_stand_in "$folder/$WDT_LAUNCHER_FILE" "$folder" beside-program
    mv "$work/softboard-away.dll" "$folder/$WDT_SOFTBOARD_FILE"
    check "software board gone: the stand-in beside the program was not loaded" \
        not [ -e "$work/cwd/planted-library-ran" ]
    check "software board gone: standard error reports $softboard ($(library_report))" \
        grep -qiF "Cannot load the device library $softboard: " <(stderr)
    check "software board gone: the launcher ended with 1 (status $status)" [ "$status" -eq 1 ]
}

check_plain_with_stand_in() {
    local folder=$1 place=$2
    run_with_stand_in "$folder/$WDT_PROGRAM_FILE" "$folder" "$place"
    check "the program on its own loaded the stand-in in $place ($(library_report))" \
        [ -e "$work/cwd/planted-library-ran" ]
    # Where it lies, as Windows names it (wine names a 32-bit program's
    # system folder system32, as the program sees it, on 64-bit Windows too).
    local expected
    case $place in
        beside-program) expected=$(dos_path "$folder/Brenvik.dll") ;;
        system-folder) expected='C:\windows\system32\Brenvik.dll' ;;
        on-path) expected=$(windows_path "$work/on-path/Brenvik.dll") ;;
    esac
    check "standard error names it as the library loaded" grep -qixF "Loaded the device library $expected" <(stderr)
    check "the program ended with 1, once the stand-in lacked WD_Open (status $status)" [ "$status" -eq 1 ]
}
