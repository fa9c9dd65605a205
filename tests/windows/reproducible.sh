#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The Windows packages depend on nothing but the source and the tools that
# BUILD-INFO.txt names: the source as it is (git's tracked and new files) is
# copied to WDT_REBUILT_SOURCE, at a path of another length and depth inside
# a folder of this check's (made afresh), built there with the
# windows-release preset and packed with the time stamp that BUILD-INFO.txt
# records, and its zip, installer and every file of the zip's folder must
# equal, byte for byte, those of the build under test (WDT_PACKAGES_DIR).
# The checks after this one use that build as the rebuilt release.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
copy=$WDT_REBUILT_SOURCE
packages=$WDT_PACKAGES_DIR

time_stamp=$(sed -n 's/^Time of every file (SOURCE_DATE_EPOCH): //p' "$packages/BUILD-INFO.txt")
[ -n "$time_stamp" ] || fatal "no time stamp in $packages/BUILD-INFO.txt"
fresh_folder "$WDT_CHECKS_DIR/reproducible"
[[ "$copy" == "$WDT_CHECKS_DIR/reproducible/"* ]] || fatal "$copy is not inside $WDT_CHECKS_DIR/reproducible"
copy_source "$copy"
echo "== building the source in $copy"
(
    cd "$copy"
    export WDT_WINDOWS_QT_DIR="$WDT_QT_DIR" SOURCE_DATE_EPOCH="$time_stamp"
    cmake --preset windows-release >/dev/null
    cmake --build --preset windows-release >/dev/null
    cpack --preset windows-release >/dev/null
) || fatal "the copy did not build"

# The checksums of the zip, the installer and every file in the zip, by name.
sums() {
    local dir=$1 unzipped
    unzipped=$(mktemp -d -p "$work")
    (cd "$dir" && sha256sum -- "$WDT_WINDOWS_ZIP" "$WDT_WINDOWS_INSTALLER")
    unzip -q "$dir/$WDT_WINDOWS_ZIP" -d "$unzipped"
    (cd "$unzipped" && find . -type f -printf '%P\0' | LC_ALL=C sort -z | xargs -0 sha256sum --)
}
first=$(sums "$packages")
second=$(sums "$copy/build/windows-release/packages")
check "the source built again elsewhere gave the same zip, installer and $(($(wc -l <<<"$first") - 2)) files" \
    diff <(echo "$first") <(echo "$second")
finish
