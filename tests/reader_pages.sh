#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Each operator's page, made from README.md as the build makes it
# (packaging/readerpage.awk), names nothing its reader does not have: the
# Windows folder's README.txt no Debian package, apt, Linux folder or
# variable, manual page, script or contributor's text of the source tree; the
# Debian package's README no Windows program, folder or tool, no file of the
# Windows folder and nothing of the source tree. Neither links to a file,
# since neither reader has the tree the links lead into. Every line of
# README.md that chooses its readers names only readers there are, so that a
# misspelt one cannot drop a section from every page.
set -euo pipefail
source "$(dirname "$0")/checklib.sh"
cd "$WDT_SOURCE_DIR"

readers="windows linux source"
malformed=$(grep -nE '^<!--.*for:' README.md | grep -vE '^[0-9]+:<!-- for: [a-z ]+ -->$' || true)
check "README.md: every line that chooses readers reads '<!-- for: READER... -->'${malformed:+: $malformed}" \
    [ -z "$malformed" ]
while IFS= read -r chosen; do
    for reader in $chosen; do
        check "README.md: '$chosen' names the reader $reader, one of $readers" grep -qw -e "$reader" <<<"$readers"
    done
done < <(sed -n 's/^<!-- for: \([a-z ]*\) -->$/\1/p' README.md)

# reader | what the page must not name (an extended regular expression) | what that is
forbidden='windows|\.deb\b|Debian package
windows|\bapt(-get)?\b|apt
windows|\bdpkg\b|dpkg
windows|LD_LIBRARY_PATH|LD_LIBRARY_PATH
windows|/usr/|Linux folder
windows|\.sh\b|shell script
windows|[a-z]\([1-8]\)|manual page
windows|manual page|manual page
linux|\.exe\b|Windows program
linux|Program Files|Windows folder
linux|PowerShell|PowerShell
linux|certutil|certutil
linux|Apps & features|Apps & features
linux|README\.txt|README.txt of the Windows folder
linux|THIRD-PARTY-NOTICES|notices of the Windows folder
windows linux|scripts/|script of the source tree
windows linux|CONTRIBUTING\.md|CONTRIBUTING.md
windows linux|LICENSES/|licence folder of the source tree
windows linux|\]\([^)]*\)|link'

for reader in windows linux; do
    page="$work/$reader.md"
    awk -v reader="$reader" -v version="$WDT_VERSION" -f packaging/readerpage.awk README.md >"$page"
    check "the $reader page has the output of a run to read" grep -q '^## Reading the output' "$page"
    while IFS='|' read -r readers_of pattern what; do
        [[ " $readers_of " == *" $reader "* ]] || continue
        found=$(grep -nE -e "$pattern" "$page" || true)
        check "the $reader page names no $what${found:+:$'\n'$(sed 's/^/    /' <<<"$found")}" [ -z "$found" ]
    done <<<"$forbidden"
done
finish
