#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# A new version set in project() reaches every artefact that carries a
# version, and the old one stays in none: the source as it is, copied into a
# folder of this check's (made afresh), gets version 9.8.7 in project() and a
# changelog entry for it (as a release does), is built and packed with
# cpack, and then:
#
#   linux    the two Debian packages: their file names and Version fields,
#            the manual pages' headers, the AppStream release, the changelog
#   windows  the zip and the installer: their names, the folder in the zip,
#            both programs' and the installer's version information, the
#            readme and the notices, the installer's Apps & features version,
#            SHA256SUMS and BUILD-INFO.txt.
#            The same copy also gets another product name, launcher file
#            name and package suffix, each in the one place it is set, and
#            the Windows checks of the folder and the installer pass on what
#            it builds, reading its facts: the zip's folder, the imports, the
#            resources, a complete run through the launcher, the installer's
#            file, and a silent install and uninstall.
#
#   product_version.sh linux|windows
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
mode=${1:-}
new=9.8.7
folder="$WDT_BUILD_DIR/product-version"
copy="$folder/source"

fresh_folder "$folder"
copy_source "$copy"
old=$(sed -n 's/^project(\([A-Za-z]*\) VERSION \([0-9.]*\) .*/\2/p' "$copy/CMakeLists.txt")
[ -n "$old" ] || fatal "no version in project() of CMakeLists.txt"
sed -i "s/^project(\([A-Za-z]*\) VERSION $old /project(\1 VERSION $new /" "$copy/CMakeLists.txt"
{
    printf '%s (%s) unstable; urgency=medium\n\n  * A release to check the version.\n\n' "$WDT_PACKAGE_NAME" "$new"
    printf ' -- %s  Mon, 14 Dec 2026 10:00:00 +0000\n\n' "$(sed -n 's/^ -- \(.*>\)  .*/\1/p' "$copy/packaging/changelog" | head -n1)"
    cat "$copy/packaging/changelog"
} >"$work/changelog"
mv "$work/changelog" "$copy/packaging/changelog"

# names_new WHAT TEXT: TEXT names the new version and not the old one.
names_new() {
    local text=$1
    grep -qF "$new" <<<"$text" || { echo "    does not name $new: $(head -c 300 <<<"$text")"; return 1; }
    if grep -qE "(^|[^0-9.,])(${old//./\\.}|${old//./,})([^0-9.,]|$)" <<<"$text"; then
        echo "    still names $old: $(grep -oE ".{0,40}${old//./\\.}.{0,40}" <<<"$text" | head -n1)"
        return 1
    fi
}
check_version() { check "$1 names $new and not $old" names_new "$2"; }
# Version information of a Windows program, as windres reads it back.
version_info() { i686-w64-mingw32-windres -i "$1" -O rc 2>/dev/null | grep -E 'VERSION|VALUE "(File|Product)Version"'; }

linux() {
    (cd "$copy" && cmake --preset package >/dev/null && cmake --build --preset package >/dev/null &&
        cpack --preset package >/dev/null) || fatal "the copy did not build"
    local packages="$copy/build/package/packages" package deb page
    for package in "$WDT_DEB_PROGRAM_PACKAGE" "$WDT_DEB_SOFTBOARD_PACKAGE"; do
        deb=$(ls "$packages/${package}_"*.deb 2>/dev/null) || fatal "no package $package in $packages"
        check_version "the package file $(basename "$deb")" "$(basename "$deb")"
        check_version "$package's Version field" "$(dpkg-deb -f "$deb" Version)"
        dpkg-deb -x "$deb" "$work/$package"
    done
    for page in "$work"/*/usr/share/man/man1/*.1.gz; do
        check_version "the manual page $(basename "$page" .gz)" "$(zcat "$page" | grep '^\.TH')"
    done
    check_version "the AppStream release" "$(cat "$work"/*/usr/share/metainfo/*.xml | grep '<release ')"
    check_version "the changelog's latest entry" \
        "$(zcat "$work/$WDT_DEB_PROGRAM_PACKAGE/usr/share/doc/$WDT_DEB_PROGRAM_PACKAGE/changelog.gz" | head -n1)"
}

# The product's other names, each where it is set: the top CMakeLists.txt.
renamed_product="Board Check Tool"
renamed_launcher=try-on-softboard
renamed_suffix=-x86
rename() {
    local file="$copy/CMakeLists.txt"
    sed -i -e "s/^set(WDT_PRODUCT_NAME .*)\$/set(WDT_PRODUCT_NAME \"$renamed_product\")/" \
        -e "s/^set(WDT_LAUNCHER_NAME .*)\$/set(WDT_LAUNCHER_NAME $renamed_launcher)/" \
        -e "s/^set(WDT_WINDOWS_PACKAGE_SUFFIX .*)\$/set(WDT_WINDOWS_PACKAGE_SUFFIX $renamed_suffix)/" "$file"
    [ "$(grep -c -e "\"$renamed_product\"" -e " $renamed_launcher)" -e " $renamed_suffix)" "$file")" -eq 3 ] ||
        fatal "the product name, launcher name and package suffix are not set in $file as expected"
}

windows() {
    rename
    (cd "$copy" && export WDT_WINDOWS_QT_DIR=$WDT_QT_DIR && cmake --preset windows-release >/dev/null &&
        cmake --build --preset windows-release >/dev/null && cpack --preset windows-release >/dev/null) ||
        fatal "the copy did not build"
    # The copy's facts over the build's, and folders of this check's own for
    # what the checks make.
    local facts="$folder/facts.sh" build="$copy/build/windows-release"
    {
        cat "$WDT_FACTS" "$build/facts.sh"
        echo "WDT_UNZIPPED_DIR='$folder/unzipped'"
        echo "WDT_SCREENSHOTS='$folder/screenshots'"
        echo "WDT_CHECKS_DIR='$folder/checks'"
        echo "WDT_WINE_PREFIXES='$folder/wine'"
    } >"$facts"
    (
        source "$build/facts.sh"
        echo "WDT_FOLDER='$folder/unzipped/$WDT_WINDOWS_FOLDER_NAME'"
        sed -e "s|@WDT_PROGRAM_FILE@|$WDT_PROGRAM_FILE|" -e "s|@WDT_LAUNCHER_FILE@|$WDT_LAUNCHER_FILE|" \
            "$WDT_SOURCE_DIR/tests/windows/folder-files.txt.in" >"$folder/folder-files.txt"
        echo "WDT_FOLDER_FILES='$folder/folder-files.txt'"
    ) >>"$facts"

    local packages="$build/packages" names expected_entry
    # The entry's name follows the product's.
    expected_entry=${WDT_SOFTBOARD_ENTRY_NAME/#"$WDT_PRODUCT_NAME"/$renamed_product}
    source "$facts"
    names="$WDT_PRODUCT_NAME|$WDT_SOFTBOARD_ENTRY_NAME|$WDT_LAUNCHER_FILE|$WDT_WINDOWS_ZIP"
    check "the copy's facts name the product, its launcher and its zip anew ($names)" \
        [ "$names" = "$renamed_product|$expected_entry|softboard/$renamed_launcher.exe|$WDT_PACKAGE_NAME-$new$renamed_suffix.zip" ]
    local zip="$packages/$WDT_WINDOWS_ZIP" installer="$packages/$WDT_WINDOWS_INSTALLER" unzipped="$work/unzipped"
    check_version "the zip's name" "$(basename "$zip")"
    check_version "the installer's name" "$(basename "$installer")"
    unzip -q "$zip" -d "$unzipped" || fatal "cannot unzip $zip"
    local unzipped_folder="$unzipped/$WDT_WINDOWS_FOLDER_NAME"
    check_version "the folder in the zip" "$(unzip -Z1 "$zip" | head -n1)"
    check_version "the program's version information" "$(version_info "$unzipped_folder/$WDT_PROGRAM_FILE")"
    check_version "the launcher's version information" "$(version_info "$unzipped_folder/$WDT_LAUNCHER_FILE")"
    check_version "the installer's version information" "$(version_info "$installer")"
    check_version "the readme's title" "$(head -n1 "$unzipped_folder/README.txt")"
    check_version "the installer the readme names" "$(grep -- '-setup' "$unzipped_folder/README.txt")"
    check_version "the notices' title" "$(head -n1 "$unzipped_folder/THIRD-PARTY-NOTICES.txt")"
    check_version "the installer's Apps & features version" \
        "$(grep -E '^!define (VERSION|VI_VERSION) ' "$packages"/_CPack_Packages/*/NSIS/project.nsi)"
    check_version "SHA256SUMS" "$(cat "$packages/SHA256SUMS")"
    check_version "BUILD-INFO.txt's title" "$(head -n1 "$packages/BUILD-INFO.txt")"
    # The checks themselves, on the renamed build.
    local script
    for script in folder.sh imports.sh resources.sh "program.sh run" "installer.sh file" \
        "installer.sh win32 cancel" "installer.sh win32 install" "installer.sh win32 uninstall"; do
        # shellcheck disable=SC2086 # the script and its case
        check "tests/windows/$script passes on the renamed build" \
            env WDT_FACTS="$facts" "$WDT_SOURCE_DIR"/tests/windows/$script
    done
}

case $mode in
    linux) linux ;;
    windows) windows ;;
    *) fatal "usage: product_version.sh linux|windows" ;;
esac
finish
