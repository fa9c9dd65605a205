#!/usr/bin/env bash
# The menu entries and the metainfo validate (desktop-file-validate and
# appstreamcli, with no warning at all), and they fit together: each entry's
# command and icon are installed, and the metainfo's launchable is the
# program's entry.
#
#   package_desktop_files.sh PACKAGES_DIR
set -euo pipefail
packages=$1
source "$(dirname "$0")/debs.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
# Both packages unpacked into one tree, as they are installed together.
unpack "$(deb_of "$packages" watchdog-tester)" "$root"
unpack "$(deb_of "$packages" watchdog-tester-softboard)" "$work/softboard"
cp -a "$work/softboard/usr/." "$root/usr/"

failed=0
app=org.watchdogtester.WatchdogTester
applications=$root/usr/share/applications

# key FILE KEY: the value of KEY in the [Desktop Entry] group of FILE.
key() {
    sed -n "/^\[Desktop Entry\]/,/^\[/s/^$2=//p" "$1"
}

for entry in "$app.desktop:watchdog-tester" "$app.SoftBoard.desktop:watchdog-tester-softboard"; do
    name=${entry%%:*}
    file=$applications/$name
    command=${entry#*:}
    if ! [ -f "$file" ]; then
        echo "FAIL: no menu entry $name" >&2
        failed=1
        continue
    fi
    bad=0
    if ! report=$(desktop-file-validate "$file" 2>&1) || [ -n "$report" ]; then
        echo "FAIL: desktop-file-validate $name:" >&2
        echo "$report" >&2
        bad=1
    fi
    # The command as the menu runs it: the first word of Exec, found in the
    # binary folder the packages install (the menu searches PATH).
    exec_line=$(key "$file" Exec)
    if [ "${exec_line%% *}" != "$command" ] || ! [ -x "$root/usr/bin/$command" ]; then
        echo "FAIL: $name runs \"$exec_line\", not the installed $command" >&2
        bad=1
    fi
    icon=$(key "$file" Icon)
    if ! [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ]; then
        echo "FAIL: $name names icon \"$icon\", which is not installed" >&2
        bad=1
    fi
    if ((bad)); then
        failed=1
    else
        echo "ok: $name validates; its command and icon are installed"
    fi
done

metainfo=$root/usr/share/metainfo/$app.metainfo.xml
if ! report=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
    echo "FAIL: appstreamcli validate --no-net $app.metainfo.xml:" >&2
    echo "$report" >&2
    failed=1
elif grep -qE '^[EW]: ' <<<"$report"; then
    echo "FAIL: appstreamcli warns about $app.metainfo.xml:" >&2
    echo "$report" >&2
    failed=1
else
    echo "ok: $app.metainfo.xml validates"
fi
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
if [ "$launchable" != "$app.desktop" ]; then
    echo "FAIL: the metainfo launches \"$launchable\", not $app.desktop" >&2
    failed=1
fi
exit "$failed"
