#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# No ELF file of the project carries a run path (tests/process/runpaths.sh
# says why). Each case named runs:
#
#   built      the program and the software boards the tests use
#              (WDT_TEST_BINARIES), and every ELF file that the Release
#              build (WDT_RELEASE_BUILD_DIR) made
#   installed  the Release build installed into a prefix of the check's own:
#              every ELF file installed
#
#   no_run_path.sh CASE...
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/tests/process/runpaths.sh"

(($#)) || fatal "no case given (built, installed)"
for case in "$@"; do
    echo "== $case"
    elf_files=()
    case $case in
        built)
            read -r -a elf_files <<<"$WDT_TEST_BINARIES"
            # What the build made, not CMake's own probes of the compiler.
            add_elf_files "$WDT_RELEASE_BUILD_DIR" -path '*/CMakeFiles' -prune -o
            root=
            ;;
        installed)
            root=$work/prefix
            cmake --install "$WDT_RELEASE_BUILD_DIR" --prefix "$root" >/dev/null ||
                fatal "cmake --install $WDT_RELEASE_BUILD_DIR failed"
            add_elf_files "$root"
            ;;
        *) fatal "no case '$case'" ;;
    esac
    for file in "${elf_files[@]}"; do
        check "no run path in ${file#"$root"}" no_run_path "$file"
    done
done
finish
