#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The packages state the tree's licence (WDT_LICENSE): each package's
# copyright file, in Debian's machine-readable format, gives all its files
# (Files: *), and every file it names, that licence, and its stand-alone
# License paragraph holds the licence's terms as LICENSES/ has them (the text
# below the copyright line; line breaks and indents aside). The metainfo
# names it as the program's licence and as its own.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/tests/packaging/debs.sh"
find_debs

terms=$(licence_terms)
[ -n "$terms" ] || fatal "no terms below a copyright line in LICENSES/$WDT_LICENSE.txt"

for deb in "$program_deb" "$softboard_deb"; do
    package=$(dpkg-deb --field "$deb" Package)
    unpack "$deb" "$work/$package"
    copyright="$work/$package/usr/share/doc/$package/copyright"
    # The License field of every Files paragraph (paragraphs are separated by
    # empty lines).
    licences=$(awk 'BEGIN { RS = "" } /^Files:/ {
            if (match($0, /(^|\n)License:[^\n]*/)) {
                field = substr($0, RSTART, RLENGTH); sub(/^\n?License: */, "", field); print field
            } else print "<none>"
        }' "$copyright" | sort -u | xargs)
    check "$package: the copyright file has a Files: * paragraph" grep -qx 'Files: \*' "$copyright"
    check "$package: every Files paragraph gives $WDT_LICENSE (given: ${licences:-nothing})" \
        [ "$licences" = "$WDT_LICENSE" ]
    # The stand-alone paragraph's text: below its first line, each line
    # indented by one blank, " ." an empty line.
    paragraph=$(awk -v first="License: $WDT_LICENSE" 'BEGIN { RS = "" } index($0, first "\n") == 1 {
            sub(/^[^\n]*\n/, ""); print
        }' "$copyright" | sed 's/^ //; s/^\.$//')
    check "$package: the License: $WDT_LICENSE paragraph holds the terms of LICENSES/$WDT_LICENSE.txt (- LICENSES, + package)" \
        diff -u <(echo "$terms") <(paragraphs <<<"$paragraph")
done

metainfo="$work/$WDT_DEB_PROGRAM_PACKAGE/usr/share/metainfo/$WDT_APP_ID.metainfo.xml"
for tag in project_license metadata_license; do
    value=$(sed -n "s|^ *<$tag>\(.*\)</$tag> *\$|\1|p" "$metainfo")
    check "the metainfo's $tag is $WDT_LICENSE ('$value')" [ "$value" = "$WDT_LICENSE" ]
done
finish
