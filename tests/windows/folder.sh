#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The zip an operator downloads holds exactly the folder meant, and nothing
# that ties it to a build: its entries are the files of
# tests/windows/folder-files.txt.in (one path a line) under one folder named
# as the zip, sorted, without directory entries, and without extra fields
# (owners, access times). Unzipped into WDT_UNZIPPED_DIR (made afresh),
# it is the folder (WDT_FOLDER) the checks after this one start the programs
# from. Its licence file (WDT_LICENSE_FILE) is the tree's licence text,
# LICENSES/<WDT_LICENSE>.txt, with the copyright line filled in from the
# facts, and Windows line ends.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
zip="$WDT_PACKAGES_DIR/$WDT_WINDOWS_ZIP"
name=$WDT_WINDOWS_FOLDER_NAME
expected=$(LC_ALL=C sort "$WDT_FOLDER_FILES")

check "the zip's entries are those of folder-files.txt under $name/, sorted" \
    diff <(sed "s|^|$name/|" <<<"$expected") <(unzip -Z1 "$zip")
extra_fields=$(zipinfo -v "$zip" | grep -c 'length of extra field: *[1-9]' || true)
check "no entry carries extra fields (owners or times; $extra_fields do)" [ "$extra_fields" -eq 0 ]

fresh_folder "$WDT_UNZIPPED_DIR"
unzip -q "$zip" -d "$WDT_UNZIPPED_DIR"
check "unzipped, it is folder-files.txt's $(wc -l <<<"$expected") files in $WDT_FOLDER" \
    diff <(echo "$expected") <(cd "$WDT_FOLDER" && find . -type f -printf '%P\n' | LC_ALL=C sort)

# Each line's CR shown as \r, so that a missing one shows in the difference.
copyright_line="Copyright (c) $WDT_COPYRIGHT_YEARS $WDT_PUBLISHER"
check "$WDT_LICENSE_FILE is LICENSES/$WDT_LICENSE.txt with '$copyright_line', with CR LF line ends" \
    diff -u <(awk -v line="$copyright_line" '!done && /^Copyright/ { $0 = line; done = 1 } { print $0 "\\r" }' \
        "$WDT_SOURCE_DIR/LICENSES/$WDT_LICENSE.txt") <(sed 's/\r$/\\r/' "$WDT_FOLDER/$WDT_LICENSE_FILE")
finish
