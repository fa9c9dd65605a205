#!/usr/bin/env bash
# The packages' control fields: names, the project's version, the machine's
# architecture, library dependencies computed from the ELF files (found by
# packages that only dpkg-shlibdeps would name), the Qt platform plugins the
# program loads at run time, and the software board's package depending on
# the program of exactly the same version.
#
#   package_control.sh PACKAGES_DIR VERSION
set -euo pipefail
packages=$1
version=$2
source "$(dirname "$0")/debs.sh"

failed=0
# expect DEB FIELD PATTERN WHY: FIELD of DEB matches the extended regular
# expression PATTERN.
expect() {
    local value
    value=$(dpkg-deb --field "$1" "$2")
    if grep -qE "$3" <<<"$value"; then
        echo "ok: $(basename "$1") $2: $4"
    else
        echo "FAIL: $(basename "$1") $2 is \"$value\": $4 expected ($3)" >&2
        failed=1
    fi
}

program=$(deb_of "$packages" watchdog-tester)
softboard=$(deb_of "$packages" watchdog-tester-softboard)
version_re=${version//./\\.}

for deb in "$program" "$softboard"; do
    expect "$deb" Version "^${version_re}\$" "the project's version"
    expect "$deb" Architecture "^${architecture}\$" "the machine's architecture"
    expect "$deb" Maintainer '^[^<]+ <[^@> ]+@[^> ]+>$' "a maintainer with an address"
    # The C library is needed by every ELF file: it is there only if the
    # dependencies were read from the files.
    expect "$deb" Depends '(^|, )libc6 \(>= [0-9.]+\)' "computed library dependencies"
done
expect "$program" Package '^watchdog-tester$' "the program's package"
expect "$program" Depends '(^|, )libqt6widgets6 \(>= [0-9.]+\)' "Qt Widgets, read from the program"
expect "$program" Depends '(^|, )qt6-qpa-plugins(, |$)' "the Qt platform plugins"
expect "$softboard" Package '^watchdog-tester-softboard$' "the software board's package"
expect "$softboard" Depends "(^|, )watchdog-tester \\(= ${version_re}\\)(, |\$)" "the program at the same version"
# The software board is plain C++: Qt must not come with it.
if dpkg-deb --field "$softboard" Depends | grep -q qt6; then
    echo "FAIL: the software board's package depends on Qt: $(dpkg-deb --field "$softboard" Depends)" >&2
    failed=1
fi
exit "$failed"
