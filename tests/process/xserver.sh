# Sourced by the tests that drive the real program on a real X server.
# start_xserver WORK_DIR: starts an Xvfb of its own on a free display, exports
# DISPLAY, and stops it when the calling shell exits.
start_xserver() {
    local work=$1
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xserver_pid=$!
    trap 'kill "$xserver_pid" 2>/dev/null || true' EXIT
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    if ! [ -s "$work/display" ]; then
        echo "FAIL: Xvfb did not start" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    export DISPLAY=":$(head -n1 "$work/display")"
}

# find_window TITLE: the id of the visible window titled exactly TITLE,
# waiting up to 30 seconds for it to appear.
find_window() {
    timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}

# click_start WINDOW: clicks the middle of Form1's Start button (121x33 at 32,632).
click_start() {
    xdotool mousemove --window "$1" 92 648 click 1
}

# run_to_end PID STDERR_FILE: drives the program PID started as an operator
# would: presses Start, waits (up to a minute) until the software board
# traces WD_Close in STDERR_FILE or a "Device library error" dialog appears
# (which it dismisses), presses Exit when the window is still up, and waits
# up to 30 seconds for the program to end. Its status in $status.
run_to_end() {
    local pid=$1 stderr=$2 window dialog=""
    window=$(find_window Form1) || true
    [ -n "$window" ] && click_start "$window"
    for _ in $(seq 600); do
        grep -q '^softboard: WD_Close(' "$stderr" && break
        dialog=$(xdotool search --onlyvisible --name '^Device library error$' 2>/dev/null | head -n1) || true
        if [ -n "$dialog" ]; then
            xdotool windowfocus --sync "$dialog" key Return
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -n "$window" ] && [ -z "$dialog" ] && kill -0 "$pid" 2>/dev/null; then
        xdotool mousemove --window "$window" 492 648 click 1 # Exit
    fi
    if ! timeout 30 tail --pid="$pid" -f /dev/null; then
        kill "$pid"
        echo "the program did not end" >>"$stderr"
    fi
    status=0
    wait "$pid" || status=$?
}

# report NAME PROBLEM...: prints ok with the library the program loaded (or
# could not), or FAIL with the problems and the program's standard error
# (STDERR, a file), and then sets failed=1.
report() {
    local name=$1
    shift
    if (($#)); then
        failed=1
        echo "FAIL ($name):" >&2
        printf '  %s\n' "$@" >&2
        sed 's/^/  stderr: /' "$STDERR" >&2
    else
        echo "ok ($name): $(grep -m1 '^Loaded the device library\|^Cannot' "$STDERR")"
    fi
}
