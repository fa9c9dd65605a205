#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# What each package installs is exactly what is meant: these files with these
# modes, owned by root, their folders and nothing else (no test program, no
# stray or empty folder). No file in either package names the source or the
# build folder, and every absolute path the launcher names is installed by
# one of the two packages.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/tests/packaging/debs.sh"
find_debs

program=$WDT_PROGRAM_COMMAND
launcher=$WDT_LAUNCHER_COMMAND
expected_program="\
-rwxr-xr-x usr/bin/$program
-rw-r--r-- usr/share/applications/$WDT_APP_ID.desktop
-rw-r--r-- usr/share/doc/$WDT_DEB_PROGRAM_PACKAGE/README.md
-rw-r--r-- usr/share/doc/$WDT_DEB_PROGRAM_PACKAGE/changelog.gz
-rw-r--r-- usr/share/doc/$WDT_DEB_PROGRAM_PACKAGE/copyright
-rw-r--r-- usr/share/icons/hicolor/scalable/apps/$WDT_APP_ID.svg
-rw-r--r-- usr/share/lintian/overrides/$WDT_DEB_PROGRAM_PACKAGE
-rw-r--r-- usr/share/man/man1/$program.1.gz
-rw-r--r-- usr/share/metainfo/$WDT_APP_ID.metainfo.xml"

expected_softboard="\
-rwxr-xr-x usr/bin/$launcher
-rw-r--r-- $packaged_softboard
-rw-r--r-- usr/share/applications/$WDT_APP_ID.SoftBoard.desktop
-rw-r--r-- usr/share/doc/$WDT_DEB_SOFTBOARD_PACKAGE/changelog.gz
-rw-r--r-- usr/share/doc/$WDT_DEB_SOFTBOARD_PACKAGE/copyright
-rw-r--r-- usr/share/lintian/overrides/$WDT_DEB_SOFTBOARD_PACKAGE
-rw-r--r-- usr/share/man/man1/$launcher.1.gz"

# with_folders LISTING: the listing plus a drwxr-xr-x line for every folder
# above its files, sorted by path.
with_folders() {
    {
        echo "$1"
        while read -r _ path; do
            path=$(dirname "$path")
            while [ "$path" != . ]; do
                echo "drwxr-xr-x $path/"
                path=$(dirname "$path")
            done
        done <<<"$1"
    } | sort -u -k2
}

mkdir "$work/debs"
for deb in "$program_deb" "$softboard_deb"; do
    if [ "$deb" = "$program_deb" ]; then
        package=$WDT_DEB_PROGRAM_PACKAGE
        expected=$expected_program
    else
        package=$WDT_DEB_SOFTBOARD_PACKAGE
        expected=$expected_softboard
    fi
    check "$package is version $WDT_VERSION for $architecture ($(basename "$deb"))" \
        [ "$(basename "$deb")" = "${package}_${WDT_VERSION}_${architecture}.deb" ]
    contents=$(dpkg-deb --contents "$deb")
    # "MODE PATH" for every entry, sorted by path.
    actual=$(awk '{ sub(/^\.\//, "", $6); print $1, $6 }' <<<"$contents" | sort -u -k2)
    check "every entry of $package is owned by root" \
        not grep -Ev '^[^ ]+ root/root ' <<<"$contents"
    check "$package installs exactly the $(grep -c '^-' <<<"$expected") files meant (- meant, + installed)" \
        diff -u <(with_folders "$expected") <(echo "$actual")
    unpack "$deb" "$work/debs/$package"
done

# Nothing installed may depend on where it was built: neither the source nor
# the build folder appears in any installed file or control file.
check "no installed file names $WDT_SOURCE_DIR or $WDT_BUILD_DIR" \
    not grep -rlaF -e "$WDT_SOURCE_DIR" -e "$WDT_BUILD_DIR" "$work/debs"

# The launcher's one absolute path is the installed program.
named=$(grep -o "'/[^']*'" "$work/debs/$WDT_DEB_SOFTBOARD_PACKAGE/usr/bin/$launcher" | tr -d "'" | sort -u) || true
check "the launcher names /usr/bin/$program and no other path" \
    diff -u <(echo "/usr/bin/$program") <(echo "$named")
installed() { [ -e "$work/debs/$WDT_DEB_PROGRAM_PACKAGE$1" ] || [ -e "$work/debs/$WDT_DEB_SOFTBOARD_PACKAGE$1" ]; }
for path in $named; do
    check "the launcher names $path, which one of the packages installs" installed "$path"
done
finish
