# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Sourced by the checks that drive the real program's window, after
# checklib.sh: an X server of the check's own, and the program's window
# worked as an operator works it. The buttons are clicked at the middle of
# the places console/form1layout.h gives them (the facts WDT_*_CENTER).
#
#   start_display             an Xvfb on a free display, DISPLAY exported;
#                             it ends when the check does
#   find_window TITLE         the id of the visible window titled exactly
#                             TITLE, waiting up to 30 seconds for it
#   click WINDOW CONTROL      clicks the middle of Form1's CONTROL (btnStart,
#                             btnExit, txtOutput)
#   press_start WINDOW STDERR clicks Start until the program reports, in the
#                             file STDERR, the library it loaded or could not
#                             (a click on a window that has only just
#                             appeared can be lost; a second click reaches a
#                             program that has not started a run yet)
#   dismiss TITLE             presses Return in the visible window TITLE, if
#                             there is one now; fails when there is none
#   run_to_end PID STDERR     presses Start in the window of process PID,
#                             waits (up to a minute) until the software board
#                             traces WD_Close in the file STDERR, or a
#                             "Device library error" dialog appears (which it
#                             dismisses), presses Exit if the window is still
#                             up, and waits up to 30 seconds for the program
#                             to end: wait_for's ended and status

start_display() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    local pid=$!
    at_exit "kill $pid 2>/dev/null"
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fatal "Xvfb did not start" "$(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"
}

find_window() {
    timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}

click() {
    local center_fact="WDT_${2^^}_CENTER"
    local -a center
    read -r -a center <<<"${!center_fact:?no fact $center_fact}"
    xdotool mousemove --window "$1" "${center[0]}" "${center[1]}" click 1
}

press_start() {
    local window=$1 stderr=$2 attempt
    for attempt in 1 2 3; do
        click "$window" btnStart
        for _ in $(seq 100); do
            grep -q '^Loaded the device library\|^Cannot ' "$stderr" 2>/dev/null && return 0
            sleep 0.1
        done
        echo "(no report of the library $((attempt * 10)) s after clicking Start)"
    done
    return 1
}

dismiss() {
    local dialog
    dialog=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) || true
    [ -n "$dialog" ] && xdotool windowfocus --sync "$dialog" key Return
}

run_to_end() {
    local pid=$1 stderr=$2 window dismissed=no
    window=$(find_window Form1) || true
    [ -z "$window" ] || press_start "$window" "$stderr" || true
    for _ in $(seq 600); do
        grep -q '^softboard: WD_Close(' "$stderr" && break
        if dismiss 'Device library error'; then
            dismissed=yes
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -n "$window" ] && [ "$dismissed" = no ] && kill -0 "$pid" 2>/dev/null; then
        click "$window" btnExit
    fi
    wait_for "$pid" 30
}
