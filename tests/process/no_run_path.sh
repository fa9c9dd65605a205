#!/usr/bin/env bash
# Fails when an ELF file of the project carries a run path (RPATH or
# RUNPATH). An empty entry in one stands for the working folder, and any
# entry is searched before the system's folders, so either could load a
# planted Brenvik.dll ahead of the operator's library.
#
#   no_run_path.sh FILE...                      checks the files as built
#   no_run_path.sh --install-from BUILD_DIR     installs BUILD_DIR into a
#                                               scratch prefix and checks
#                                               every ELF file installed
set -euo pipefail

files=()
if [ "${1:-}" = --install-from ]; then
    prefix=$(mktemp -d)
    trap 'rm -rf "$prefix"' EXIT
    cmake --install "$2" --prefix "$prefix" >/dev/null
    while IFS= read -r -d '' file; do
        if [ "$(head -c4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ]; then
            files+=("$file")
        fi
    done < <(find "$prefix" -type f -print0)
    if ((${#files[@]} == 0)); then
        echo "FAIL: installing $2 put no ELF file in place" >&2
        exit 1
    fi
else
    files=("$@")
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
