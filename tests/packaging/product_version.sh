#!/usr/bin/env bash
# A new version set in project() reaches every artefact that carries a
# version, and the old one stays in none: the source as it is, copied into
# WORK_DIR, gets version 9.8.7 in project() and a changelog entry for it (as
# a release does), is built with PRESET and packed with cpack, and then:
#
#   linux    the two Debian packages: their file names and Version fields,
#            the manual pages' headers, the AppStream release, the changelog
#   windows  the zip and the installer: their names, the folder in the zip,
#            both programs' and the installer's version information, the
#            readme and the notices, the installer's Apps & features version,
#            SHA256SUMS and BUILD-INFO.txt
#
#   product_version.sh linux|windows SOURCE_DIR WORK_DIR [QT_DIR]
set -euo pipefail
mode=$1
source_dir=$2
work=$3
new=9.8.7

source "$(dirname "$0")/../work_folders.sh"
fresh_folder "$work"
copy="$work/source"
copy_source "$source_dir" "$copy"
old=$(sed -n 's/^project(WatchdogTester VERSION \([0-9.]*\) .*/\1/p' "$copy/CMakeLists.txt")
[ -n "$old" ] || { echo "FAIL: no version in project() of CMakeLists.txt" >&2; exit 1; }
sed -i "s/^project(WatchdogTester VERSION $old /project(WatchdogTester VERSION $new /" "$copy/CMakeLists.txt"
{
    printf 'watchdog-tester (%s) unstable; urgency=medium\n\n  * A release to check the version.\n\n' "$new"
    printf ' -- the watchdog-tester developers <developers@watchdog-tester.invalid>  Mon, 14 Dec 2026 10:00:00 +0000\n\n'
    cat "$copy/packaging/changelog"
} >"$work/changelog"
mv "$work/changelog" "$copy/packaging/changelog"

failed=0
# check DESCRIPTION TEXT: TEXT names the new version and not the old one.
check() {
    local what=$1 text=$2
    if ! grep -qF "$new" <<<"$text"; then
        echo "FAIL: $what does not name $new: $(head -c 300 <<<"$text")" >&2
        failed=1
    elif grep -qE "(^|[^0-9.,])(${old//./\\.}|${old//./,})([^0-9.,]|$)" <<<"$text"; then
        echo "FAIL: $what still names $old: $(grep -oE ".{0,40}${old//./\\.}.{0,40}" <<<"$text" | head -n1)" >&2
        failed=1
    else
        echo "ok: $what: $(grep -oF "$new" <<<"$text" | wc -l) times $new"
    fi
}
# The same for a file's name: it must exist.
check_file() {
    if [ -f "$2" ]; then
        check "$1" "$(basename "$2")"
    else
        echo "FAIL: no $1 ($2)" >&2
        failed=1
    fi
}
# Version information of a Windows program, as windres reads it back.
version_info() { i686-w64-mingw32-windres -i "$1" -O rc 2>/dev/null | grep -E 'VERSION|VALUE "(File|Product)Version"'; }

cd "$copy"
case $mode in
    linux)
        cmake --preset package >/dev/null
        cmake --build --preset package >/dev/null
        cpack --preset package >/dev/null
        packages=build/package/packages
        for package in watchdog-tester watchdog-tester-softboard; do
            deb=$(ls "$packages/${package}_"*.deb)
            check_file "the package $package" "$deb"
            check "$package's Version field" "$(dpkg-deb -f "$deb" Version)"
            dpkg-deb -x "$deb" "$work/$package"
        done
        for page in watchdog-tester watchdog-tester-softboard; do
            check "the manual page $page(1)" "$(zcat "$work"/*/usr/share/man/man1/$page.1.gz | grep '^\.TH')"
        done
        check "the AppStream release" "$(grep '<release ' "$work"/watchdog-tester/usr/share/metainfo/*.xml)"
        check "the changelog's latest entry" "$(zcat "$work/watchdog-tester/usr/share/doc/watchdog-tester/changelog.gz" | head -n1)"
        ;;
    windows)
        export WDT_WINDOWS_QT_DIR=$4
        cmake --preset windows-release >/dev/null
        cmake --build --preset windows-release >/dev/null
        cpack --preset windows-release >/dev/null
        packages=build/windows-release/packages
        zip=$packages/watchdog-tester-$new-win32.zip
        installer=$packages/watchdog-tester-$new-win32-setup.exe
        check_file "the zip" "$zip"
        check_file "the installer" "$installer"
        unzip -q "$zip" -d "$work/unzipped"
        folder=$work/unzipped/watchdog-tester-$new-win32
        check "the folder in the zip" "$(unzip -Z1 "$zip" | head -n1)"
        check "the program's version information" "$(version_info "$folder/watchdog-tester.exe")"
        check "the launcher's version information" "$(version_info "$folder/softboard/watchdog-tester-softboard.exe")"
        check "the installer's version information" "$(version_info "$installer")"
        check "the readme's title" "$(head -n1 "$folder/README.txt")"
        check "the readme's installer" "$(grep -- '-setup.exe' "$folder/README.txt")"
        check "the notices' title" "$(head -n1 "$folder/THIRD-PARTY-NOTICES.txt")"
        check "the installer's Apps & features version" \
            "$(grep -E '^!define (VERSION|VI_VERSION) ' build/windows-release/packages/_CPack_Packages/*/NSIS/project.nsi)"
        check "SHA256SUMS" "$(cat "$packages/SHA256SUMS")"
        check "BUILD-INFO.txt's title" "$(head -n1 "$packages/BUILD-INFO.txt")"
        ;;
    *)
        echo "usage: product_version.sh linux|windows SOURCE_DIR WORK_DIR [QT_DIR]" >&2
        exit 2
        ;;
esac
exit "$failed"
