#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# No ELF file in either package carries a run path (tests/process/runpaths.sh
# says why): the program and the software board as an operator installs them.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/tests/packaging/debs.sh"
source "$WDT_SOURCE_DIR/tests/process/runpaths.sh"
find_debs

unpack "$program_deb" "$work/program"
unpack "$softboard_deb" "$work/softboard"
add_elf_files "$work/program/usr"
add_elf_files "$work/softboard/usr"
for file in "${elf_files[@]}"; do
    check "no run path in ${file#"$work/"}" no_run_path "$file"
done
finish
