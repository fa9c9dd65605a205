#!/usr/bin/env bash
# What each package installs is exactly what is meant: these files with these
# modes, owned by root, their folders and nothing else (no test program, no
# stray or empty folder). No file in either package names the source or the
# build folder, and every absolute path the launcher names is installed by
# one of the two packages.
#
#   package_contents.sh PACKAGES_DIR VERSION SOURCE_DIR BUILD_DIR
set -euo pipefail
packages=$1
version=$2
source_dir=$3
build_dir=$4
source "$(dirname "$0")/debs.sh"

expected_program="\
-rwxr-xr-x usr/bin/watchdog-tester
-rw-r--r-- usr/share/applications/org.watchdogtester.WatchdogTester.desktop
-rw-r--r-- usr/share/doc/watchdog-tester/changelog.gz
-rw-r--r-- usr/share/doc/watchdog-tester/copyright
-rw-r--r-- usr/share/icons/hicolor/scalable/apps/org.watchdogtester.WatchdogTester.svg
-rw-r--r-- usr/share/lintian/overrides/watchdog-tester
-rw-r--r-- usr/share/man/man1/watchdog-tester.1.gz
-rw-r--r-- usr/share/metainfo/org.watchdogtester.WatchdogTester.metainfo.xml"

expected_softboard="\
-rwxr-xr-x usr/bin/watchdog-tester-softboard
-rw-r--r-- usr/lib/$multiarch/watchdog-tester/softboard/Brenvik.dll
-rw-r--r-- usr/share/applications/org.watchdogtester.WatchdogTester.SoftBoard.desktop
-rw-r--r-- usr/share/doc/watchdog-tester-softboard/changelog.gz
-rw-r--r-- usr/share/doc/watchdog-tester-softboard/copyright
-rw-r--r-- usr/share/lintian/overrides/watchdog-tester-softboard
-rw-r--r-- usr/share/man/man1/watchdog-tester-softboard.1.gz"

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

# listing DEB: "MODE PATH" for every entry of DEB, sorted by path; fails on an
# entry not owned by root.
listing() {
    dpkg-deb --contents "$1" | awk '
        $2 != "root/root" { print "FAIL: " $6 " is owned by " $2 > "/dev/stderr"; bad = 1 }
        { sub(/^\.\//, "", $6); print $1, $6 }
        END { exit bad }' | sort -u -k2
}

failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for package in watchdog-tester watchdog-tester-softboard; do
    deb=$(deb_of "$packages" "$package")
    if [ "$(basename "$deb")" != "${package}_${version}_${architecture}.deb" ]; then
        echo "FAIL: $deb is not version $version" >&2
        failed=1
    fi
    if [ "$package" = watchdog-tester ]; then
        expected=$expected_program
    else
        expected=$expected_softboard
    fi
    if ! actual=$(listing "$deb"); then
        failed=1
    fi
    if ! diff -u <(with_folders "$expected") <(echo "$actual") >"$work/diff"; then
        echo "FAIL: $package installs other files than meant (- meant, + installed):" >&2
        cat "$work/diff" >&2
        failed=1
    else
        echo "ok: $package installs exactly its $(grep -vc '^d' <<<"$actual") files"
    fi
    unpack "$deb" "$work/$package"
done

# Neither the source nor the build folder may appear in any installed file or
# control file: nothing installed may depend on where it was built.
if found=$(grep -rlaF -e "$source_dir" -e "$build_dir" "$work"/watchdog-tester*/); then
    echo "FAIL: files that name the source or build folder:" >&2
    sed "s|^$work/||" <<<"$found" >&2
    failed=1
else
    echo "ok: no installed file names $source_dir or $build_dir"
fi

# The launcher's one absolute path is the installed program.
launcher=$work/watchdog-tester-softboard/usr/bin/watchdog-tester-softboard
named=$(grep -o "'/[^']*'" "$launcher" | tr -d "'" | sort -u)
expected_named=/usr/bin/watchdog-tester
if [ "$named" != "$expected_named" ]; then
    echo "FAIL: the launcher names other paths than the installed ones:" >&2
    diff -u <(echo "$expected_named") <(echo "$named") >&2 || true
    failed=1
fi
for path in $named; do
    if ! [ -e "$work/watchdog-tester$path" ] && ! [ -e "$work/watchdog-tester-softboard$path" ]; then
        echo "FAIL: the launcher names $path, which neither package installs" >&2
        failed=1
    fi
done
((failed)) || echo "ok: the launcher names the installed program"
exit "$failed"
