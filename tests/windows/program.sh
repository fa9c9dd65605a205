#!/usr/bin/env bash
# The Windows program as an operator starts it from its folder, under 32-bit
# wine on an X server of its own. Each CHECK named runs in turn:
#
#   run       Through the software board's launcher, from an empty working
#             folder: the window opens; Start writes a complete run, whose
#             text (copied from the output box through the clipboard) is
#             exactly tests/golden/first-run.log and whose library calls, as
#             the software board traces them on standard error
#             (SOFTBOARD_TRACE: every argument, what every output held on
#             return, the result), are line for line
#             tests/golden/first-run.trace; Exit ends the program, and the
#             launcher, with 0.
#   planted   The program itself, started in a folder holding a Brenvik.dll
#             (the software board, which would trace its calls), with no
#             WINEPATH: the planted library is not loaded; Start reports the
#             missing library in a dialog and on standard error, and the
#             program ends with 1.
#   launcher  The software board's launcher alone at the root of a drive,
#             where no folder above it can hold the program: it says so in a
#             dialog and on standard error (not some older, unrelated error)
#             and ends with 1.
#
# Screenshots go into SCREENSHOT_DIR: watchdog-tester-run.png and
# watchdog-tester-planted-library.png. The wine prefix is the environment's
# (WINE, WINEPREFIX and the rest, as CTest sets them).
#
#   program.sh FOLDER SCREENSHOT_DIR CHECK...
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
folder="$(cd "$1" && pwd)"
mkdir -p "$2"
screenshots="$(cd "$2" && pwd)"
shift 2
golden="$root/tests/golden"

source "$root/scripts/windows/wine.sh"
source "$root/tests/process/xserver.sh"

# Wine's desktop stays on the display of the session that started it: end
# any earlier session in the prefix, so that these programs start one on the
# X server below.
wine_end_session

work=$(mktemp -d)
start_xserver "$work"
# On the way out, whatever the checks left running in the prefix ends with
# the X server it was drawn on.
trap 'wine_end_session; kill "$xserver_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
# An empty WINEPATH would put the working folder on the DLL search.
unset WINEPATH

fail() {
    echo "FAIL: $1" >&2
    for log in "$work"/*.stderr; do
        echo "--- $(basename "$log")" >&2
        cat "$log" >&2
    done
    exit 1
}

# Waits up to 30 seconds for process $1 to end, and ends it after that: its
# status in $status, and in $ended whether it ended by itself.
wait_for_end() {
    ended=yes
    if ! timeout 30 tail --pid="$1" -f /dev/null; then
        ended=no
        kill "$1"
    fi
    status=0
    wait "$1" || status=$?
}

# The software board's trace lines in a program's standard error, without
# their "softboard: ".
traced_calls() { tr -d '\r' <"$1" | sed -n 's/^softboard: //p'; }

check_run() {
    echo "== the program on the software board, through its launcher"
    mkdir "$work/operator"
    (cd "$work/operator" &&
        exec env SOFTBOARD_TRACE=1 "$WINE" "$folder/softboard/watchdog-tester-softboard.exe" 2>"$work/run.stderr") &
    pid=$!
    window=$(find_window Form1) || true
    [ -n "$window" ] || fail "no window opened"
    click_start "$window"
    for _ in $(seq 600); do
        grep -q '^softboard: WD_Close(' "$work/run.stderr" && break
        sleep 0.1
    done
    import -window root "$screenshots/watchdog-tester-run.png"
    # The output box's text, as an operator would copy it.
    xdotool mousemove --window "$window" 300 308 click 1 key ctrl+a ctrl+c
    for _ in $(seq 50); do
        xclip -selection clipboard -o >"$work/window-text" 2>/dev/null && [ -s "$work/window-text" ] && break
        sleep 0.1
    done
    xdotool mousemove --window "$window" 492 648 click 1 # Exit
    wait_for_end "$pid"

    [ "$ended" = yes ] || fail "Exit did not end the program"
    diff -u "$golden/first-run.log" <(tr -d '\r' <"$work/window-text") ||
        fail "the window's text is not tests/golden/first-run.log"
    diff -u "$golden/first-run.trace" <(traced_calls "$work/run.stderr") ||
        fail "the library calls are not those of tests/golden/first-run.trace"
    [ "$status" -eq 0 ] || fail "Exit ended the program with status $status, not 0"
    echo "ok: window opened; a complete run as in tests/golden ($(traced_calls "$work/run.stderr" | wc -l) calls" \
        "with their arguments, outputs and results; $(wc -l <"$golden/first-run.log") lines); Exit ended it with 0"

}

check_planted() {
    echo "== a Brenvik.dll in the working folder"
    mkdir "$work/downloads"
    cp "$folder/softboard/Brenvik.dll" "$work/downloads/Brenvik.dll"
    (cd "$work/downloads" && exec env SOFTBOARD_TRACE=1 "$WINE" "$folder/watchdog-tester.exe" 2>"$work/planted.stderr") &
    pid=$!
    window=$(find_window Form1) || true
    [ -n "$window" ] || fail "no window opened"
    click_start "$window"
    dialog=$(find_window 'Device library error') || true
    import -window root "$screenshots/watchdog-tester-planted-library.png"
    if [ -n "$dialog" ]; then
        xdotool windowfocus --sync "$dialog" key Return
    fi
    wait_for_end "$pid"

    ! grep -q '^softboard: ' "$work/planted.stderr" || fail "the Brenvik.dll in the working folder was loaded"
    [ -n "$dialog" ] || fail "no dialog reported the missing library"
    [ "$ended" = yes ] || fail "the program did not end after the report"
    grep -q '^Cannot load the device library Brenvik\.dll: ' "$work/planted.stderr" ||
        fail "standard error does not report the missing library"
    [ "$status" -eq 1 ] || fail "the program ended with status $status, not 1"
    echo "ok: the planted library was not loaded; the missing library was reported ($(tr -d '\r' <"$work/planted.stderr"))," \
        "and the program ended with 1"

}

check_launcher() {
    echo "== the launcher with no folder above it"
    drive="$WINEPREFIX/drive_c"
    cp "$folder/softboard/watchdog-tester-softboard.exe" "$drive/watchdog-tester-softboard.exe"
    ("$WINE" 'C:\watchdog-tester-softboard.exe' 2>"$work/stray-launcher.stderr") &
    pid=$!
    dialog=$(find_window 'Watchdog Tester \(Software Board\)') || true
    if [ -n "$dialog" ]; then
        xdotool windowfocus --sync "$dialog" key Return
    fi
    wait_for_end "$pid"
    rm -f "$drive/watchdog-tester-softboard.exe"
    [ -n "$dialog" ] || fail "the launcher showed no dialog"
    [ "$ended" = yes ] || fail "the launcher did not end after its report"
    grep -q 'which has no folder above it for watchdog-tester.exe' "$work/stray-launcher.stderr" ||
        fail "the launcher's report does not say why it cannot start the program"
    [ "$status" -eq 1 ] || fail "the launcher ended with status $status, not 1"
    echo "ok: the launcher reported ($(tr -d '\r' <"$work/stray-launcher.stderr" | head -n1)) and ended with 1"
}

(($#)) || { echo "usage: program.sh FOLDER SCREENSHOT_DIR run|planted|launcher..." >&2; exit 2; }
for check in "$@"; do
    case $check in
        run) check_run ;;
        planted) check_planted ;;
        launcher) check_launcher ;;
        *) echo "program.sh: no check '$check'" >&2; exit 2 ;;
    esac
done
