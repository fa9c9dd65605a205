#!/usr/bin/env bash
# Runs the suites about the library's 8-bit text (SUITE..., their .exe files)
# under 32-bit wine in one ANSI code page, CODE_PAGE, which wine takes from
# the locale it is started in, LOCALE (en_US.UTF-8 gives 1252, ja_JP.UTF-8
# gives 932; no glibc locale needs to be installed for it). Every start
# under another locale than the last rewrites a prefix's locale settings, its
# code page entries among them, so each code page has a prefix of its own,
# PREFIX, made under its locale, which no other run touches.
#
# Each suite prints the ANSI code page it ran in; a suite that fails, or that
# did not run in the code page asked for, fails the whole. The rest of the
# suites' environment (WINEPATH, WINEQT_*) is the caller's, as CTest sets it
# for the suites themselves.
#
#   codepages.sh CODE_PAGE LOCALE PREFIX SUITE...
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
code_page=$1
locale=$2
prefix=$3
shift 3
source "$root/scripts/windows/wine.sh"

# Bash itself warns that the locale is not installed; wine needs none.
export LANG="$locale" LC_ALL="$locale" 2>/dev/null
wine_use win32 "$prefix"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

failed=0
for suite in "$@"; do
    name=$(basename "$suite" .exe)
    log="$logs/$name.log"
    status=0
    "$WINE" "$suite" >"$log" 2>&1 || status=$?
    found=$( (grep -a -o 'ANSI code page [0-9]*' "$log" || true) | sort -u | sed 's/^ANSI code page //' | paste -sd ' ')
    if [ "$status" -ne 0 ] || ! grep -aq 'Totals: [0-9]* passed, 0 failed' "$log"; then
        # The suite's own lines but those of passing cases.
        echo "FAIL: $name under code page $code_page (status $status):" >&2
        grep -a -v -E '^PASS ' "$log" | head -n 300 >&2 || true
        failed=1
    elif [ "$found" != "$code_page" ]; then
        echo "FAIL: $name ran in ANSI code page '${found:-none printed}', not $code_page" >&2
        failed=1
    else
        echo "ok: $name in code page $code_page: $(grep -a -o 'Totals: .*' "$log" | tr -d '\r')"
    fi
done
/usr/lib/wine/wineserver -w
exit "$failed"
