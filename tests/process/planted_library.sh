#!/usr/bin/env bash
# A Brenvik.dll planted in the folder the operator starts the tester from is
# never loaded. The real program, started in such a folder with no library
# search path, reports the missing library when Start is pressed, and the
# planted library leaves no mark of having been loaded.
#
#   planted_library.sh PROGRAM PLANTED_LIBRARY
set -euo pipefail
program=$1
planted=$2
here=$(dirname "$0")

work=$(mktemp -d)
source "$here/xserver.sh"
export XDG_RUNTIME_DIR="$work"
start_xserver "$work"
trap 'kill "$xserver_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

mkdir "$work/downloads"
cp "$planted" "$work/downloads/Brenvik.dll"
cd "$work/downloads"
env -u LD_LIBRARY_PATH -u LD_PRELOAD -u QT_QPA_PLATFORM "$program" 2>"$work/stderr" &
pid=$!

click_start "$(find_window Form1)"
# The operator reads the report and dismisses it.
dialog=$(find_window 'Device library error') || true
if [ -n "$dialog" ]; then
    xdotool windowfocus --sync "$dialog" key Return
fi
status=0
timeout 30 tail --pid="$pid" -f /dev/null || { kill "$pid"; echo "FAIL: the program did not end" >&2; exit 1; }
wait "$pid" || status=$?

failed=0
if [ -e planted-library-ran ]; then
    echo "FAIL: the planted Brenvik.dll in the working folder was loaded" >&2
    failed=1
fi
if [ -z "$dialog" ]; then
    echo "FAIL: no dialog reported the missing library" >&2
    failed=1
fi
if ! grep -q '^Cannot load the device library: Brenvik.dll: cannot open shared object file' "$work/stderr"; then
    echo "FAIL: standard error does not report the missing library:" >&2
    failed=1
fi
if [ "$status" -ne 1 ]; then
    echo "FAIL: the program ended with status $status, not 1" >&2
    failed=1
fi
if ((failed)); then
    cat "$work/stderr" >&2
    exit 1
fi
echo "ok: the planted library was not loaded; the missing library was reported and the program ended with 1"
