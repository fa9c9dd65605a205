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
