#!/usr/bin/env bash
# Reads back, under wine, what the two programs of the Windows folder tell
# Windows about themselves (resourcecheck.exe, built with the tests), and
# fails when any of it is missing or wrong:
# - version information: product name, description, original file name, file
#   version (four numbers) and product version, company and copyright line;
# - the application manifest: asInvoker, Windows 10/11, per-monitor DPI
#   awareness v2, no change of the code page;
# - the icon, at 16 to 256 pixels.
# What they must say comes from the build, through the environment:
# WDT_PRODUCT_NAME, WDT_PACKAGE_NAME, WDT_PUBLISHER, WDT_COPYRIGHT and
# WDT_VERSION (the project's version); the wine prefix is the environment's.
#
#   resources.sh FOLDER RESOURCECHECK
set -euo pipefail
folder=$1
resourcecheck=$2
product=${WDT_PRODUCT_NAME:?}
package=${WDT_PACKAGE_NAME:?}
version=${WDT_VERSION:?}

# The version in the four numbers of Windows' version information.
four_numbers=$version
while [[ "$four_numbers" =~ ^[0-9]+(\.[0-9]+){0,2}$ ]]; do
    four_numbers+=.0
done

check() {
    local file=$1 description=$2
    "$WINE" "$resourcecheck" "$folder/$file" \
        "ProductName=$product" "FileDescription=$description" "OriginalFilename=$(basename "$file")" \
        "FileVersion=$four_numbers" "ProductVersion=$version" "CompanyName=${WDT_PUBLISHER:?}" \
        "LegalCopyright=${WDT_COPYRIGHT:?}" manifest icon=16,24,32,48,256 | tr -d '\r'
}

status=0
check "$package.exe" "$product" || status=1
check "softboard/$package-softboard.exe" "$product (Software Board)" || status=1
exit "$status"
