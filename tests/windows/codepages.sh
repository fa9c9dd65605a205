#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The suites about the library's 8-bit text (WDT_TEXT_SUITES) under 32-bit
# wine in one ANSI code page, CODE_PAGE, which wine takes from the locale it
# is started in (en_US.UTF-8 gives 1252, ja_JP.UTF-8 932, and hi_IN.UTF-8,
# a language without an ANSI code page of its own, 65001: UTF-8, as Windows
# 10 and 11 can be set to use; no glibc locale needs to be installed for it). Every start under another locale than the
# last rewrites a prefix's locale settings, its code page entries among
# them, so each code page has a prefix of its own, made under its locale,
# which no other run touches. Each suite prints the ANSI code page it ran in:
# a suite that fails, or that did not run in the code page asked for, fails.
# The suites' environment is the check's, as CTest sets it: the one it gives
# the suites themselves.
#
#   codepages.sh CODE_PAGE
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/tests/windows/winelib.sh"

code_page=${1:-}
case $code_page in
    1252) locale=en_US.UTF-8 ;;
    932) locale=ja_JP.UTF-8 ;;
    65001) locale=hi_IN.UTF-8 ;;
    *) fatal "no locale known for the code page '$code_page' (1252, 932, 65001)" ;;
esac
# Bash itself warns that the locale is not installed; wine needs none.
export LANG="$locale" LC_ALL="$locale" 2>/dev/null
suites_path=${WINEPATH:?the suites find the software board through WINEPATH}
use_prefix win32 "win32-cp$code_page"
export WINEPATH=$suites_path

passed() { [ "$status" -eq 0 ] && grep -aq 'Totals: [0-9]* passed, 0 failed' "$log"; }
for suite in $WDT_TEXT_SUITES; do
    name=$(basename "$suite" .exe)
    log="$work/$name.log"
    status=0
    "$WINE" "$suite" >"$log" 2>&1 || status=$?
    found=$( (grep -a -o 'ANSI code page [0-9]*' "$log" || true) | sort -u | sed 's/^ANSI code page //' | paste -sd ' ')
    # The suite's own lines but those of passing cases.
    passed || { grep -a -v -E '^PASS ' "$log" | head -n 300 || true; }
    check "$name passed (status $status; $(grep -a -o 'Totals: .*' "$log" | tr -d '\r'))" passed
    check "$name ran in ANSI code page $code_page (it printed '${found:-none}')" [ "$found" = "$code_page" ]
done
finish
