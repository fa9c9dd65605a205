#!/usr/bin/env bash
# No ELF file in either package carries a run path: the program and the
# software board as an operator installs them.
#
#   package_no_run_path.sh PACKAGES_DIR NO_RUN_PATH_SCRIPT
set -euo pipefail
packages=$1
no_run_path=$2
source "$(dirname "$0")/debs.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unpack "$(deb_of "$packages" watchdog-tester)" "$work/program"
unpack "$(deb_of "$packages" watchdog-tester-softboard)" "$work/softboard"

elf_files=()
while IFS= read -r -d '' file; do
    if [ "$(head -c4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ]; then
        elf_files+=("$file")
    fi
done < <(find "$work/program/usr" "$work/softboard/usr" -type f -print0)
# The program and the software board, at least: a check of nothing passes.
if ((${#elf_files[@]} < 2)); then
    echo "FAIL: the packages hold ${#elf_files[@]} ELF files, not the program and the software board" >&2
    exit 1
fi
"$no_run_path" "${elf_files[@]}"
