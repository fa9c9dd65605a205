#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# A Brenvik.dll planted in the folder the operator starts the tester from is
# never loaded, whatever LD_LIBRARY_PATH holds, while the folders it names
# still serve. The Release program (WDT_RELEASE_PROGRAM) is started in such a
# folder once for each search path below, with the stand-in (WDT_STAND_IN:
# it leaves the file "planted-library-ran" in the working folder when it is
# loaded) as the planted library, and Start is pressed:
#
# - unset, or with an empty entry (the loader would read it as the working
#   folder: leading, trailing or doubled ':' or ';', or nothing but ':'): the
#   planted library leaves no mark, and the program reports the missing
#   library in a dialog and on standard error and ends with 1;
# - naming the planted library's folder (absolute, ".", relative, and
#   absolute with an empty entry beside it): it is loaded, as asked. Being
#   only a stand-in, it lacks WD_Open, which the program then reports.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/tests/display.sh"

start_display
export XDG_RUNTIME_DIR="$work"
downloads="$work/downloads"
mkdir "$downloads"
cp "$WDT_STAND_IN" "$downloads/Brenvik.dll"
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

while IFS='|' read -r name search_path expected_report; do
    echo "== $name (LD_LIBRARY_PATH $search_path)"
    rm -f "$downloads/planted-library-ran"
    if [ "$search_path" = unset ]; then
        environment=(-u LD_LIBRARY_PATH)
    else
        environment=(LD_LIBRARY_PATH="$search_path")
    fi
    (cd "$downloads" &&
        exec env -u LD_PRELOAD -u QT_QPA_PLATFORM "${environment[@]}" "$WDT_RELEASE_PROGRAM" 2>"$work/stderr") &
    pid=$!
    window=$(find_window Form1) || true
    [ -z "$window" ] || press_start "$window" "$work/stderr" || true
    # The operator reads the report and dismisses it.
    dialog=$(find_window 'Device library error') || true
    [ -z "$dialog" ] || dismiss 'Device library error'
    wait_for "$pid" 30

    if [ "$expected_report" = "$missing_library" ]; then
        check "$name: the planted Brenvik.dll in the working folder was not loaded" \
            not [ -e "$downloads/planted-library-ran" ]
    else
        check "$name: the Brenvik.dll in the folder that LD_LIBRARY_PATH names was loaded" \
            [ -e "$downloads/planted-library-ran" ]
    fi
    check "$name: a dialog reported the library's failure" [ -n "$dialog" ]
    check "$name: standard error reports ${expected_report#^}... ($(grep -m1 '^Cannot' "$work/stderr" || echo no report))" \
        grep -q "$expected_report" "$work/stderr"
    check "$name: the program ended after the report, with 1 (status $status)" [ "$ended:$status" = yes:1 ]
done <<<"$cases"
finish
