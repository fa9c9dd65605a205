#!/usr/bin/env bash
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
#
#   cached_install.sh SOURCE_TREE
set -euo pipefail
source "$1/scripts/windows/cached-install.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# Each group of checks ends with passed MESSAGE, printed when none failed.
section_start=0
passed() {
    [ "$failures" -eq "$section_start" ] && echo "ok: $*"
    section_start=$failures
}

# The stand-in build: four parts, each made once in the work folder (as
# ninja would), counted in $scratch/parts-built; with STOP_AFTER=n it stops,
# failing, after making n of them. It installs the parts into the staging
# folder, under the prefix.
parts=4
stand_in_build() {
    local build="$1" staging="$2" part made=0
    for part in $(seq "$parts"); do
        if [ ! -f "$build/part-$part" ]; then
            if [ -n "${STOP_AFTER:-}" ] && [ "$made" -ge "$STOP_AFTER" ]; then
                echo "stand-in build: stopped after $made parts" >&2
                return 1
            fi
            echo "part $part" >"$build/part-$part"
            echo "$part" >>"$scratch/parts-built"
            made=$((made + 1))
            sleep "${PART_SECONDS:-0}"
        fi
    done
    mkdir -p "$staging$prefix/bin"
    cp "$build"/part-* "$staging$prefix/bin/"
}
# Runs cached_install for $prefix in a subshell of its own; its output goes
# to $scratch/output, and its status is returned.
install_once() {
    (cached_install "$prefix" "${recipe:-recipe one}" stand_in_build bin/part-1 bin/part-4) >"$scratch/output" 2>&1
}
parts_built() { [ -f "$scratch/parts-built" ] && wc -l <"$scratch/parts-built" || echo 0; }

echo "== a folder that is not ours is refused and left alone"
for case in "a folder with files" "the work folder's place taken"; do
    prefix="$scratch/refuse/qt"
    rm -rf "$scratch/refuse" "$scratch/parts-built"
    case $case in
        "a folder with files") mkdir -p "$prefix/keep" && echo precious >"$prefix/keep/file" ;;
        "the work folder's place taken") mkdir -p "$prefix.build" && echo precious >"$prefix.build/file" ;;
    esac
    before=$(cd "$scratch/refuse" && find . -printf '%p %s\n' | LC_ALL=C sort)
    status=0
    install_once || status=$?
    after=$(cd "$scratch/refuse" && find . -printf '%p %s\n' | LC_ALL=C sort)
    [ "$status" -ne 0 ] || fail "$case: the run ended with 0"
    grep -q "was not made by this script\|is not an install made by this script" "$scratch/output" ||
        fail "$case: no message says why: $(cat "$scratch/output")"
    [ "$before" = "$after" ] || fail "$case: the folder changed: $(diff <(echo "$before") <(echo "$after"))"
    [ "$(parts_built)" -eq 0 ] || fail "$case: the build ran"
    passed "$case: refused ($(grep -m1 cached-install "$scratch/output")), nothing changed"
done

echo "== an empty folder is used"
prefix="$scratch/empty/qt"
rm -f "$scratch/parts-built"
mkdir -p "$prefix"
install_once || fail "an empty folder: the run failed: $(cat "$scratch/output")"
[ -f "$prefix/bin/part-4" ] || fail "an empty folder: no install in it"
passed "an empty folder holds the install"

echo "== a cut-off build is resumed"
prefix="$scratch/resume/qt"
rm -f "$scratch/parts-built"
status=0
STOP_AFTER=2 install_once || status=$?
[ "$status" -ne 0 ] || fail "the cut-off run ended with 0"
[ ! -e "$prefix" ] || fail "the cut-off run left an install behind: $(ls -A "$prefix")"
[ "$(parts_built)" -eq 2 ] || fail "the cut-off run built $(parts_built) parts, not 2"
install_once || fail "the second run failed: $(cat "$scratch/output")"
grep -q "going on with the build" "$scratch/output" || fail "the second run does not say it goes on: $(cat "$scratch/output")"
[ "$(parts_built)" -eq "$parts" ] ||
    fail "the two runs built $(parts_built) parts in all, not $parts: the second started again"
[ -f "$prefix/bin/part-4" ] && [ -f "$prefix/share/watchdog-tester/files.sha256" ] ||
    fail "the second run left no complete install"
[ ! -e "$prefix.build" ] || fail "the work folder is still there after the install"
passed "the cut-off run left no install; the next built the remaining $((parts - 2)) parts of $parts"

echo "== a complete install is reused; a changed one or a new recipe is built anew"
install_once || fail "the third run failed"
[ "$(parts_built)" -eq "$parts" ] || fail "a complete install was built again"
grep -q "complete and up to date" "$scratch/output" || fail "the third run does not say it reused the install"
echo tampered >"$prefix/bin/part-3"
install_once || fail "the run after a change failed"
[ "$(cat "$prefix/bin/part-3")" = "part 3" ] || fail "a changed file was not noticed: $(cat "$prefix/bin/part-3")"
rm "$prefix/bin/part-2"
install_once || fail "the run after a deletion failed"
[ -f "$prefix/bin/part-2" ] || fail "a deleted file was not noticed"
rm -f "$scratch/parts-built"
recipe="recipe two" install_once || fail "the run with a new recipe failed"
[ "$(parts_built)" -eq "$parts" ] || fail "a new recipe built $(parts_built) parts, not all $parts"
[ "$(cat "$prefix/share/watchdog-tester/recipe")" = "recipe two" ] || fail "the new recipe was not recorded"
[ ! -e "$prefix.old" ] || fail "the replaced install is still there"
passed "reused when complete; rebuilt after a changed file, a deleted file and a new recipe"

echo "== two runs at once"
prefix="$scratch/together/qt"
rm -f "$scratch/parts-built"
(PART_SECONDS=0.5 cached_install "$prefix" "recipe one" stand_in_build bin/part-1) >"$scratch/first" 2>&1 &
first=$!
for _ in $(seq 50); do [ -e "$prefix.build/part-1" ] && break; sleep 0.1; done
second_status=0
(cached_install "$prefix" "recipe one" stand_in_build bin/part-1) >"$scratch/second" 2>&1 || second_status=$?
first_status=0
wait "$first" || first_status=$?
[ "$first_status" -eq 0 ] && [ "$second_status" -eq 0 ] ||
    fail "two runs: statuses $first_status and $second_status: $(cat "$scratch/first" "$scratch/second")"
grep -q "waiting for it to finish" "$scratch/second" || fail "the second run did not wait: $(cat "$scratch/second")"
grep -q "complete and up to date" "$scratch/second" || fail "the second run did not find the first's install"
[ "$(parts_built)" -eq "$parts" ] || fail "two runs built $(parts_built) parts, not $parts"
passed "the second run waited, then found the install complete"

[ "$failures" -eq 0 ]
