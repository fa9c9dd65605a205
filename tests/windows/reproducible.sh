#!/usr/bin/env bash
# The Windows packages depend on nothing but the source and the tools that
# BUILD-INFO.txt names: the source as it is (git's tracked and new files) is
# copied into COPY_DIR (inside WORK_DIR, which this check makes afresh), at a
# path of another length and depth, built there with the windows-release
# preset and packed with the time stamp that BUILD-INFO.txt records, and its
# zip, installer and every file of the zip's folder must equal, byte for
# byte, those of the build under test, in PACKAGES.
#
#   reproducible.sh SOURCE_DIR PACKAGES WORK_DIR COPY_DIR QT_DIR
set -euo pipefail
source_dir=$1
packages=$(cd "$2" && pwd)
work=$3
copy=$4
qt_dir=$5

source "$(dirname "$0")/../work_folders.sh"
fresh_folder "$work"

time_stamp=$(sed -n 's/^Time of every file (SOURCE_DATE_EPOCH): //p' "$packages/BUILD-INFO.txt")
[ -n "$time_stamp" ] || { echo "FAIL: no time stamp in $packages/BUILD-INFO.txt" >&2; exit 1; }

case "$copy" in
    "$work"/*) ;;
    *) echo "FAIL: $copy is not inside $work" >&2; exit 1 ;;
esac
copy_source "$source_dir" "$copy"
echo "== building the source in $copy"
(
    cd "$copy"
    export WDT_WINDOWS_QT_DIR="$qt_dir" SOURCE_DATE_EPOCH="$time_stamp"
    cmake --preset windows-release >/dev/null
    cmake --build --preset windows-release >/dev/null
    cpack --preset windows-release >/dev/null
)
rebuilt="$copy/build/windows-release/packages"

# The checksums of the zip, the installer and every file in the zip, by name.
name=$(sed -n 's/^# \([^ ]*\) \([^ ]*\) for Windows, .*/\1-\2-win32/p' "$packages/SHA256SUMS")
sums() {
    local dir=$1 unzipped
    unzipped=$(mktemp -d -p "$work")
    (cd "$dir" && sha256sum -- "$name.zip" "$name-setup.exe")
    unzip -q "$dir/$name.zip" -d "$unzipped"
    (cd "$unzipped" && find . -type f -printf '%P\0' | LC_ALL=C sort -z | xargs -0 sha256sum --)
}
first=$(sums "$packages")
second=$(sums "$rebuilt")
if [ "$first" != "$second" ]; then
    echo "FAIL: the build in $copy gave other files:" >&2
    diff <(echo "$first") <(echo "$second") >&2 || true
    exit 1
fi
echo "ok: the source built again elsewhere gave the same zip, installer and $(($(wc -l <<<"$first") - 2)) files:"
head -n 2 <<<"$first"
