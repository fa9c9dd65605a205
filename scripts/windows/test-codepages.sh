#!/usr/bin/env bash
# Runs the suites about the library's 8-bit text (tst_codepagetext,
# tst_librarytext and tst_randomsteps) of a Windows build folder under 32-bit
# wine in two ANSI code pages, a single-byte and a double-byte one:
#
#   1252   wine started under en_US.UTF-8   prefix build/wine/win32-cp1252
#   932    wine started under ja_JP.UTF-8   prefix build/wine/win32-cp932
#
# Wine takes the ANSI code page of a program from the locale the program is
# started in (no glibc locale needs to be installed for it), whatever locale
# the prefix was made in. But every start under another locale than the last
# rewrites the prefix's locale settings, its code page entries among them, so
# each code page gets a prefix of its own, made under its locale, which the
# other never touches.
#
# Each suite prints the ANSI code page it ran in; a suite that fails, or
# that did not run in the code page asked for, fails the whole.
#
#   test-codepages.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"
source "$root/scripts/windows/wine.sh"

suites=(tst_codepagetext tst_librarytext tst_randomsteps)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Runs the suites with wine in LOCALE, which must give CODE_PAGE. In a
# subshell: the locale and the prefix stay with it.
run_in_code_page() (
    local code_page=$1 locale=$2 suite log status found
    echo "== ANSI code page $code_page: wine under $locale"
    # Bash itself warns that the locale is not installed; wine needs none.
    export LANG="$locale" LC_ALL="$locale" 2>/dev/null
    wine_use win32 "$root/build/wine/win32-cp$code_page"
    # The tests get their WINEPATH from CTest; an empty one would put the
    # working folder on the DLL search.
    unset WINEPATH
    local failed=0
    for suite in "${suites[@]}"; do
        log="$logs/$suite-$code_page.log"
        status=0
        ctest --test-dir "$build" --tests-regex "^$suite\$" --no-tests=error --verbose >"$log" 2>&1 || status=$?
        found=$( (grep -a -o 'ANSI code page [0-9]*' "$log" || true) | sort -u | sed 's/^ANSI code page //' | paste -sd ' ')
        if [ "$status" -ne 0 ]; then
            # The suite's own lines but those of passing cases.
            echo "FAIL: $suite under code page $code_page:" >&2
            grep -a -v -E '^[0-9]+: PASS ' "$log" | head -n 300 >&2 || true
            failed=1
        elif [ "$found" != "$code_page" ]; then
            echo "FAIL: $suite ran in ANSI code page '${found:-none printed}', not $code_page" >&2
            failed=1
        else
            # CTest's line for the suite, with its time.
            grep -a -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$log" | sed 's/^ */  /'
            grep -a -E 'Totals: ' "$log" | sed 's/^[0-9]*: */    /'
        fi
    done
    /usr/lib/wine/wineserver -w
    exit "$failed"
)

failed=0
run_in_code_page 1252 en_US.UTF-8 || failed=1
run_in_code_page 932 ja_JP.UTF-8 || failed=1
if [ "$failed" -ne 0 ]; then
    echo "test-codepages: FAILED" >&2
    exit 1
fi
echo "test-codepages: ${suites[*]} passed in ANSI code pages 1252 and 932"
