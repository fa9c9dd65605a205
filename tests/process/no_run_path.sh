#!/usr/bin/env bash
# Fails when an ELF file of the project carries a run path (RPATH or
# RUNPATH). An empty entry in one stands for the working folder, and any
# entry is searched before the system's folders, so either could load a
# planted Brenvik.dll ahead of the operator's library.
#
#   no_run_path.sh FILE... [--built-in BUILD_DIR]  checks the files, and
#                                               every ELF file that the build
#                                               in BUILD_DIR made
#   no_run_path.sh --install-from BUILD_DIR     installs BUILD_DIR into a
#                                               scratch prefix and checks
#                                               every ELF file installed
set -euo pipefail

files=()
# elf_files_in DIR [FIND_TEST...]: adds every ELF file below DIR to files.
elf_files_in() {
    local dir=$1 before=${#files[@]}
    shift
    while IFS= read -r -d '' file; do
        if [ "$(head -c4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ]; then
            files+=("$file")
        fi
    done < <(find "$dir" "$@" -type f -print0)
    if ((${#files[@]} == before)); then
        echo "FAIL: no ELF file in $dir" >&2
        exit 1
    fi
}

if [ "${1:-}" = --install-from ]; then
    prefix=$(mktemp -d)
    trap 'rm -rf "$prefix"' EXIT
    cmake --install "$2" --prefix "$prefix" >/dev/null
    elf_files_in "$prefix"
else
    while (($#)); do
        if [ "$1" = --built-in ]; then
            # What the build made, not CMake's own probes of the compiler.
            elf_files_in "$2" -path '*/CMakeFiles' -prune -o
            shift 2
        else
            files+=("$1")
            shift
        fi
    done
fi

status=0
for file in "${files[@]}"; do
    if ! dynamic=$(readelf --dynamic --wide "$file"); then
        echo "FAIL: cannot read the dynamic section of $file" >&2
        status=1
    elif paths=$(grep -E '\((RPATH|RUNPATH)\)' <<<"$dynamic"); then
        echo "FAIL: $file carries a run path:" >&2
        echo "$paths" >&2
        status=1
    else
        echo "ok: no run path in ${file#"${prefix:-}"}"
    fi
done
exit "$status"
