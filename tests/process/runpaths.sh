# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Sourced by the run-path checks, after checklib.sh. An ELF file with a run
# path (RPATH or RUNPATH) is searched for libraries before the system's
# folders, and an empty entry in one stands for the working folder: either
# could load a planted Brenvik.dll ahead of the operator's library.
#
#   add_elf_files DIR [FIND_TEST...]
#                          adds every ELF file below DIR (that the find
#                          tests let through) to the array elf_files; the
#                          check stops when there is none
#   no_run_path FILE       FILE's dynamic section can be read and holds no
#                          run path (printed when it does)

elf_files=()

add_elf_files() {
    local dir=$1 before=${#elf_files[@]} file
    shift
    while IFS= read -r -d '' file; do
        if [ "$(head -c4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ]; then
            elf_files+=("$file")
        fi
    done < <(find "$dir" "$@" -type f -print0)
    ((${#elf_files[@]} > before)) || fatal "no ELF file in $dir"
}

no_run_path() {
    local dynamic
    dynamic=$(readelf --dynamic --wide "$1") || return 1
    not grep -E '\((RPATH|RUNPATH)\)' <<<"$dynamic"
}
