#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Every command and name the project's texts (the Markdown files at the top
# of the tree) give a reader exists: each file or folder of the tree they
# name; each script, with each option and case they give it; each preset, of
# the kind the command takes (cmake --preset, cmake --build --preset, ctest
# --preset, cpack --preset), and the presets of a table headed "preset";
# each CTest label (ctest -L, a table headed "label") and each test name or
# pattern (ctest -R, the first column of a table headed "test", a column
# headed "tests"). A run's output that a text shows is the golden run's.
#
# Tests and labels are looked up in this build; those of the other platform
# (the Windows checks seen from a Linux build, the Linux ones from a Windows
# build) in the CMake files that define them, a ${...} there standing for
# any text (a name that is nothing but that stands for no test).
set -euo pipefail
source "$(dirname "$0")/checklib.sh"
cd "$WDT_SOURCE_DIR"

mapfile -t texts < <(git ls-files --cached --others --exclude-standard '*.md' | grep -v / || true)
check "there are texts at the top of the tree (${texts[*]})" [ "${#texts[@]}" -gt 0 ]
mapfile -t top_entries < <(git ls-files --cached --others --exclude-standard | cut -d/ -f1 | sort -u)

# This build's tests and labels.
mapfile -t tests < <(ctest --test-dir "$WDT_BUILD_DIR" -N | sed -n 's/^ *Test *#[0-9]*: //p')
mapfile -t labels < <(ctest --test-dir "$WDT_BUILD_DIR" --print-labels | sed -n 's/^  \([a-z0-9_-]*\)$/\1/p')
# The other platform's, from the CMake files that define them.
if [ -n "${WDT_WINDOWS_ZIP:-}" ]; then
    other_files=(tests/CMakeLists.txt tests/packaging.cmake tests/robustness.cmake)
else
    other_files=(tests/windows/CMakeLists.txt cmake/wine.cmake)
fi
mapfile -t other_tests < <(cat "${other_files[@]}" |
    grep -oE '(add_test\(NAME +|wdt_add_test\(|wdt_check\(|set\(test +)[a-z0-9_${}]+' | sed 's/^.*[( ]//' |
    sed 's/\${[^}]*}/*/g' | grep -v '^\**$' | sort -u)
mapfile -t other_labels < <(cat "${other_files[@]}" | grep -oE '\bLABELS? +[a-z ]+' | cut -d' ' -f2- | tr ' ' '\n' |
    grep -vE '^(timeout|environment|fixtures_required|)$' | sort -u)

# is_test NAME: NAME (a name, or a pattern with *) names a test of this build
# or of the other platform.
is_test() {
    local name=$1 test
    for test in "${tests[@]}"; do
        # shellcheck disable=SC2053 # NAME may be a pattern
        [[ "$test" == $name ]] && return 0
    done
    for test in "${other_tests[@]}"; do
        # The pattern of a generated name, or a pattern of the text's.
        # shellcheck disable=SC2053
        [[ "$name" == $test || "$test" == $name ]] && return 0
    done
    return 1
}
# matches_test REGEX: ctest -R REGEX would run at least one test. A pattern
# of the other platform's stands for names that REGEX, read as a name or the
# start of one, may match.
matches_test() {
    local regex=$1 test
    for test in "${tests[@]}"; do
        [[ "$test" =~ $regex ]] && return 0
    done
    for test in "${other_tests[@]}"; do
        # shellcheck disable=SC2053 # the pattern
        [[ "$test" =~ $regex || "$regex" == $test || "${regex}_x" == $test ]] && return 0
    done
    return 1
}
is_label() { printf '%s\n' "${labels[@]}" "${other_labels[@]}" | grep -qxF -- "$1"; }
is_preset() { cmake --list-presets="$1" 2>/dev/null | grep -qF "\"$2\""; }

# in_tree PATH: PATH, with <...> for any text and {a,b} for either, names
# something in the tree.
in_tree() {
    local pattern=${1%[.,:;]} expanded found
    pattern=$(sed 's/<[^>]*>/*/g' <<<"$pattern")
    # Brace alternatives, as the shell expands them.
    eval "expanded=($(sed 's/[^{},*A-Za-z0-9_./-]/\\&/g' <<<"$pattern"))"
    for found in "${expanded[@]}"; do
        compgen -G "$found" >/dev/null || [ -e "$found" ] || return 1
    done
}

# check_script SCRIPT WORD...: the script exists and is executable; every
# option and every case word given it appears in it. A library that the
# scripts source (a file without a "#!" line) is named, not run: it is given
# nothing, and is not executable.
check_script() {
    local script=$1 word
    shift
    if [ -f "$script" ] && [ "$(head -c 2 "$script")" != '#!' ]; then
        check "$where: $script, a library the scripts source, is given no arguments ($*)" [ $# -eq 0 ]
        check "$where: $script, a library the scripts source, is not executable" not [ -x "$script" ]
        return 0
    fi
    check "$where: $script exists and runs" [ -x "$script" ]
    [ -f "$script" ] || return 0
    for word in "$@"; do
        case $word in
            -*) check "$where: $script takes $word" grep -qF -e "$word" "$script" ;;
            [a-z]*)
                [[ "$word" =~ ^[a-z][a-z0-9-]*$ ]] || continue
                check "$where: $script takes the case $word" grep -qw -e "$word" "$script"
                ;;
        esac
    done
}

# A word that stands for what the reader puts there: <label>, NAME.
placeholder() { [[ "$1" == *'<'* || "$1" =~ ^[A-Z_]+$ ]]; }

# check_command WORD...: one command of a text.
check_command() {
    local words=("$@") i kind
    case ${words[0]-} in
        scripts/*.sh | .ci/*) check_script "${words[@]}" ;;
        cmake | ctest | cpack)
            for ((i = 1; i < ${#words[@]}; i++)); do
                case ${words[i]} in
                    --preset | -L | -R) ! placeholder "${words[i + 1]-}" || continue ;;&
                    --preset)
                        kind=configure
                        [ "${words[0]}" = ctest ] && kind=test
                        [ "${words[0]}" = cpack ] && kind=package
                        [ "${words[1]}" = --build ] && kind=build
                        check "$where: the $kind preset ${words[i + 1]-} exists" is_preset "$kind" "${words[i + 1]-}"
                        ;;
                    -L) check "$where: the label ${words[i + 1]-} exists" is_label "${words[i + 1]-}" ;;
                    -R) check "$where: -R ${words[i + 1]-} selects a test" matches_test "${words[i + 1]-}" ;;
                esac
            done
            ;;
    esac
}

for text in "${texts[@]}"; do
    header=()
    in_fence=no
    line_number=0
    while IFS= read -r line; do
        line_number=$((line_number + 1))
        where="$text:$line_number"
        if [[ "$line" == '```'* ]]; then
            [ "$in_fence" = no ] && in_fence=yes || in_fence=no
            continue
        fi
        # The code of the line: a fenced line whole, otherwise its code spans.
        if [ "$in_fence" = yes ]; then
            spans=("$line")
        else
            mapfile -t spans < <(grep -oE '`[^`]+`' <<<"$line" | tr -d '`')
        fi
        # Markdown links to files of the tree.
        while IFS= read -r target; do
            [ -z "$target" ] || [[ "$target" == *://* || "$target" == '#'* ]] ||
                check "$where: the link to $target leads into the tree" in_tree "${target%%#*}"
        done < <(grep -oE '\]\([^)]+\)' <<<"$line" | sed 's/^](//; s/)$//')
        for span in "${spans[@]}"; do
            # Paths of the tree.
            for word in $span; do
                word=${word%[.,:;)]}
                local_top=${word%%/*}
                if [[ "$word" == */* || "$word" == *.* ]] && printf '%s\n' "${top_entries[@]}" | grep -qxF -- "$local_top" &&
                    [[ "$word" != *'$'* ]]; then
                    check "$where: $word is in the tree" in_tree "$word"
                fi
            done
            # Commands, split where the shell would run another.
            while IFS= read -r command; do
                read -r -a words <<<"$command"
                ((${#words[@]})) && check_command "${words[@]}"
            done < <(sed 's/&&\|;\||/\n/g' <<<"$span")
        done
        # Tables: the header row names what the first column (and a column
        # headed "tests") holds.
        if [[ "$line" == '|'* ]]; then
            IFS='|' read -r -a cells <<<"${line#|}"
            if ((${#header[@]} == 0)); then
                for i in "${!cells[@]}"; do
                    header[i]=$(xargs <<<"${cells[i]}")
                done
                continue
            fi
            [[ "${cells[0]}" =~ ^[-\ ]+$ ]] && continue
            for i in "${!cells[@]}"; do
                column=${header[i]-}
                [ "$i" -eq 0 ] || [ "$column" = tests ] || continue
                # "the `x` label" in a column of tests names a label.
                if [ "$column" = tests ] && [[ "${cells[i]}" =~ \`([a-z]+)\`\ label ]]; then
                    check "$where: the label ${BASH_REMATCH[1]} exists" is_label "${BASH_REMATCH[1]}"
                    continue
                fi
                while IFS= read -r name; do
                    case $column in
                        preset) check "$where: the preset $name exists" is_preset configure "$name" ;;
                        label) check "$where: the label $name exists" is_label "$name" ;;
                        test | tests)
                            [[ "$name" =~ ^[a-z][a-z0-9_]*\*?$ ]] || continue
                            check "$where: the test $name exists" is_test "$name"
                            ;;
                    esac
                done < <(grep -oE '`[^`]+`' <<<"${cells[i]}" | tr -d '`' | tr ',' '\n' | xargs -n1 2>/dev/null || true)
            done
        else
            header=()
        fi
    done <"$text"
done
# A run's output shown in a text is the golden run's (without its first line,
# which is empty): every fenced block that starts like one.
golden=$(tail -n +2 "$WDT_GOLDEN/first-run.log")
for text in "${texts[@]}"; do
    while IFS= read -r -d '' block; do
        check "$text shows the output of tests/golden/first-run.log" diff <(echo "$golden") <(printf '%s' "$block")
    done < <(awk '/^```/ { if (inside) { printf "%s", block; printf "%c", 0; block = ""; inside = 0 } else inside = 1; next }
        inside { block = block $0 "\n" }' "$text" | grep -z '^DLL Version: ' || true)
done
finish
