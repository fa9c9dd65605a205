#!/usr/bin/env bash
# Reads back, under wine, what the two programs of the Windows folder tell
# Windows about themselves (tests/windows/resourcecheck.cpp, built in the
# Windows build), and fails when any of it is missing or wrong:
# - version information: product name, description, original file name, file
#   and product version (the project's, the file version in four numbers), company and copyright line (those of
#   the Debian packages' copyright file);
# - the application manifest: asInvoker, Windows 10/11, per-monitor DPI
#   awareness v2, no change of the code page;
# - the icon, at 16 to 256 pixels.
# The caller has run wine_use.
#
#   check-resources.sh FOLDER BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
folder=$1
build=$2

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
source "$root/scripts/windows/product.sh"

check() {
    local file=$1 description=$2
    "$WINE" "$build/tests/resourcecheck.exe" "$folder/$file" \
        "ProductName=$product" "FileDescription=$description" "OriginalFilename=$(basename "$file")" \
        "FileVersion=$(windows_version "$version")" "ProductVersion=$version" "CompanyName=$publisher" "LegalCopyright=$copyright" \
        manifest icon=16,24,32,48,256 | tr -d '\r'
}

status=0
check watchdog-tester.exe "$product" || status=1
check softboard/watchdog-tester-softboard.exe "$product (Software Board)" || status=1
exit "$status"
