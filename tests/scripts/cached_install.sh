#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# scripts/windows/cached-install.sh, which build-qt.sh keeps Qt for Windows
# with, driven by a stand-in build of a few seconds instead of Qt's:
#
# - a folder it did not make (not empty, not one of its installs) is refused
#   with a clear message and left exactly as it was, as is a foreign folder
#   where its work folder would go;
# - a build cut off half-way leaves no install, and the next run goes on with
#   what was built instead of starting again;
# - a complete install is reused without building; one whose files changed,
#   or made with another recipe, is built anew and replaced;
# - two runs at once: the second waits for the first and then finds its
#   install complete.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/scripts/windows/cached-install.sh"

# The stand-in build: four parts, each made once in the work folder (as
# ninja would), counted in the file $counted; with STOP_AFTER=n it stops,
# failing, after making n of them. It installs the parts into the staging
# folder, under the prefix. (It runs inside cached_install, whose own
# variable work hides the check's.)
parts=4
counted=$work/parts-built
stand_in_build() {
    local build="$1" staging="$2" part made=0
    for part in $(seq "$parts"); do
        if [ ! -f "$build/part-$part" ]; then
            if [ -n "${STOP_AFTER:-}" ] && [ "$made" -ge "$STOP_AFTER" ]; then
                echo "stand-in build: stopped after $made parts" >&2
                return 1
            fi
            echo "part $part" >"$build/part-$part"
            echo "$part" >>"$counted"
            made=$((made + 1))
            sleep "${PART_SECONDS:-0}"
        fi
    done
    mkdir -p "$staging$prefix/bin"
    cp "$build"/part-* "$staging$prefix/bin/"
}
# Runs cached_install for $prefix in a subshell of its own; its output goes
# to $work/output, and is shown indented; its status is returned.
install_once() {
    local status=0
    (cached_install "$prefix" "${recipe:-recipe one}" stand_in_build bin/part-1 bin/part-4) >"$work/output" 2>&1 ||
        status=$?
    sed 's/^/    | /' "$work/output"
    return "$status"
}
# run COMMAND...: runs COMMAND; its status in status.
run() {
    status=0
    "$@" || status=$?
}
parts_built() { [ -f "$counted" ] && wc -l <"$counted" || echo 0; }

echo "== a folder that is not ours is refused and left alone"
for case in "a folder with files" "the work folder's place taken"; do
    prefix="$work/refuse/qt"
    rm -rf "$work/refuse" "$counted"
    case $case in
        "a folder with files") mkdir -p "$prefix/keep" && echo precious >"$prefix/keep/file" ;;
        "the work folder's place taken") mkdir -p "$prefix.build" && echo precious >"$prefix.build/file" ;;
    esac
    before=$(cd "$work/refuse" && find . -printf '%p %s\n' | LC_ALL=C sort)
    run install_once
    check "$case: the run ended with a status other than 0 ($status)" [ "$status" -ne 0 ]
    check "$case: a message says why" \
        grep -q "was not made by this script\|is not an install made by this script" "$work/output"
    check "$case: nothing in the folder changed" \
        diff <(echo "$before") <(cd "$work/refuse" && find . -printf '%p %s\n' | LC_ALL=C sort)
    check "$case: the build did not run" [ "$(parts_built)" -eq 0 ]
done

echo "== an empty folder is used"
prefix="$work/empty/qt"
rm -f "$counted"
mkdir -p "$prefix"
run install_once
check "the run in an empty folder ended with 0 ($status)" [ "$status" -eq 0 ]
check "the empty folder holds the install" [ -f "$prefix/bin/part-4" ]

echo "== a cut-off build is resumed"
prefix="$work/resume/qt"
rm -f "$counted"
STOP_AFTER=2 run install_once
check "the cut-off run ended with a status other than 0 ($status)" [ "$status" -ne 0 ]
check "the cut-off run left no install behind" not [ -e "$prefix" ]
check "the cut-off run built 2 parts ($(parts_built))" [ "$(parts_built)" -eq 2 ]
run install_once
check "the second run ended with 0 ($status)" [ "$status" -eq 0 ]
check "the second run says it goes on with the build" grep -q "going on with the build" "$work/output"
check "the two runs built the $parts parts once each ($(parts_built)): the second did not start again" \
    [ "$(parts_built)" -eq "$parts" ]
check "the second run installed the parts" [ -f "$prefix/bin/part-4" ]
check "the second run recorded the install's files" [ -f "$prefix/$cached_install_record/files.sha256" ]
check "the work folder is gone after the install" not [ -e "$prefix.build" ]

echo "== a complete install is reused; a changed one or a new recipe is built anew"
run install_once
check "the third run ended with 0 ($status)" [ "$status" -eq 0 ]
check "the third run built nothing ($(parts_built) parts in all)" [ "$(parts_built)" -eq "$parts" ]
check "the third run says it reused the install" grep -q "complete and up to date" "$work/output"
echo tampered >"$prefix/bin/part-3"
run install_once
check "the run after a change ended with 0 ($status)" [ "$status" -eq 0 ]
check "the changed file was noticed and made again ($(cat "$prefix/bin/part-3"))" \
    [ "$(cat "$prefix/bin/part-3")" = "part 3" ]
rm "$prefix/bin/part-2"
run install_once
check "the run after a deletion ended with 0 ($status)" [ "$status" -eq 0 ]
check "the deleted file was noticed and made again" [ -f "$prefix/bin/part-2" ]
rm -f "$counted"
recipe="recipe two" run install_once
check "the run with a new recipe ended with 0 ($status)" [ "$status" -eq 0 ]
check "a new recipe built all $parts parts ($(parts_built))" [ "$(parts_built)" -eq "$parts" ]
check "the new recipe was recorded" [ "$(cat "$prefix/$cached_install_record/recipe")" = "recipe two" ]
check "the replaced install is gone" not [ -e "$prefix.old" ]

echo "== two runs at once"
prefix="$work/together/qt"
rm -f "$counted"
# together NAME: a run for $prefix, its output in $work/NAME.
together() { (cached_install "$prefix" "recipe one" stand_in_build bin/part-1) >"$work/$1" 2>&1; }
PART_SECONDS=0.5 together first &
first=$!
for _ in $(seq 50); do [ -e "$prefix.build/part-1" ] && break; sleep 0.1; done
run together second
second_status=$status
wait_for "$first" 60
sed 's/^/    first | /' "$work/first"
sed 's/^/    second | /' "$work/second"
check "both runs ended with 0 (first $status, second $second_status)" [ "$ended:$status:$second_status" = yes:0:0 ]
check "the second run waited for the first" grep -q "waiting for it to finish" "$work/second"
check "the second run found the first's install complete" grep -q "complete and up to date" "$work/second"
check "the two runs built the $parts parts once each ($(parts_built))" [ "$(parts_built)" -eq "$parts" ]
finish
