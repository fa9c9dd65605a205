#!/usr/bin/env bash
# A Brenvik.dll planted in the folder the operator starts the tester from is
# never loaded, whatever LD_LIBRARY_PATH holds, while the folders it names
# still serve. The real program is started in such a folder once for each
# search path below and Start is pressed:
#
# - unset, or with an empty entry (the loader would read it as the working
#   folder: leading, trailing or doubled ':' or ';', or nothing but ':'): the
#   planted library leaves no mark, and the program reports the missing
#   library in a dialog and on standard error and ends with 1;
# - naming the planted library's folder (absolute, ".", relative, and
#   absolute with an empty entry beside it): it is loaded, as asked. Being
#   only a stand-in, it lacks WD_Open, which the program then reports.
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

downloads="$work/downloads"
mkdir "$downloads"
cp "$planted" "$downloads/Brenvik.dll"
missing_library='^Cannot load the device library: Brenvik.dll: cannot open shared object file'
missing_open='^Cannot find the function WD_Open in the device library: '

# name | LD_LIBRARY_PATH ("unset" for none) | what the program must report
cases="unset|unset|$missing_library
only an empty entry|:|$missing_library
leading empty entry|:/nonexistent|$missing_library
trailing empty entry|/nonexistent:|$missing_library
doubled colon|/nonexistent::/nonexistent-too|$missing_library
trailing semicolon|/nonexistent;|$missing_library
leading semicolon|;/nonexistent|$missing_library
planted folder named absolutely|$downloads|$missing_open
planted folder named as .|.|$missing_open
planted folder named relatively|../downloads|$missing_open
absolute entry beside an empty one|$downloads:|$missing_open"

failed=0
while IFS='|' read -r name search_path expected_report; do
    rm -f "$downloads/planted-library-ran"
    if [ "$search_path" = unset ]; then
        environment=(-u LD_LIBRARY_PATH)
    else
        environment=(LD_LIBRARY_PATH="$search_path")
    fi
    (cd "$downloads" &&
        exec env -u LD_PRELOAD -u QT_QPA_PLATFORM "${environment[@]}" "$program" 2>"$work/stderr") &
    pid=$!

    window=$(find_window Form1) || true
    [ -n "$window" ] && click_start "$window"
    # The operator reads the report and dismisses it.
    dialog=$(find_window 'Device library error') || true
    if [ -n "$dialog" ]; then
        xdotool windowfocus --sync "$dialog" key Return
    fi
    status=0
    if ! timeout 30 tail --pid="$pid" -f /dev/null; then
        kill "$pid"
        echo "FAIL ($name): the program did not end" >&2
    fi
    wait "$pid" || status=$?

    problems=()
    loaded=no
    [ -e "$downloads/planted-library-ran" ] && loaded=yes
    if [ "$expected_report" = "$missing_library" ] && [ "$loaded" = yes ]; then
        problems+=("the planted Brenvik.dll in the working folder was loaded")
    fi
    if [ "$expected_report" = "$missing_open" ] && [ "$loaded" = no ]; then
        problems+=("the Brenvik.dll in the folder that LD_LIBRARY_PATH names was not loaded")
    fi
    [ -n "$dialog" ] || problems+=("no dialog reported the library's failure")
    grep -q "$expected_report" "$work/stderr" || problems+=("standard error lacks the report $expected_report")
    [ "$status" -eq 1 ] || problems+=("the program ended with status $status, not 1")

    if ((${#problems[@]})); then
        failed=1
        printf 'FAIL (%s, LD_LIBRARY_PATH %s):\n' "$name" "$search_path" >&2
        printf '  %s\n' "${problems[@]}" >&2
        sed 's/^/  stderr: /' "$work/stderr" >&2
    else
        echo "ok ($name, LD_LIBRARY_PATH $search_path): planted library loaded: $loaded; $(head -n1 "$work/stderr")"
    fi
done <<<"$cases"
exit "$failed"
