#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The packages' control fields: names, the project's version, the machine's
# architecture, library dependencies computed from the ELF files (found by
# packages that only dpkg-shlibdeps would name), the Qt platform plugins the
# program loads at run time, and the software board's package depending on
# the program of exactly the same version.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/tests/packaging/debs.sh"
find_debs

# field_is DEB FIELD PATTERN WHAT: FIELD of DEB matches the extended regular
# expression PATTERN.
field_is() {
    local value
    value=$(dpkg-deb --field "$1" "$2")
    check "$(basename "$1") $2 is $4 (\"$value\")" grep -qE "$3" <<<"$value"
}

version_re=${WDT_VERSION//./\\.}
for deb in "$program_deb" "$softboard_deb"; do
    field_is "$deb" Version "^${version_re}\$" "the project's version"
    field_is "$deb" Architecture "^${architecture}\$" "the machine's architecture"
    field_is "$deb" Maintainer '^[^<]+ <[^@> ]+@[^> ]+>$' "a maintainer with an address"
    # The C library is needed by every ELF file: it is there only if the
    # dependencies were read from the files.
    field_is "$deb" Depends '(^|, )libc6 \(>= [0-9.]+\)' "computed library dependencies"
done
field_is "$program_deb" Package "^${WDT_DEB_PROGRAM_PACKAGE}\$" "the program's package"
field_is "$program_deb" Depends '(^|, )libqt6widgets6 \(>= [0-9.]+\)' "Qt Widgets, read from the program"
field_is "$program_deb" Depends '(^|, )qt6-qpa-plugins(, |$)' "the Qt platform plugins"
field_is "$softboard_deb" Package "^${WDT_DEB_SOFTBOARD_PACKAGE}\$" "the software board's package"
field_is "$softboard_deb" Depends "(^|, )${WDT_DEB_PROGRAM_PACKAGE} \\(= ${version_re}\\)(, |\$)" \
    "the program at the same version"
# The software board is plain C++: Qt must not come with it.
depends=$(dpkg-deb --field "$softboard_deb" Depends)
check "$(basename "$softboard_deb") Depends names no Qt package (\"$depends\")" not grep -q qt6 <<<"$depends"
finish
