#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The menu entries and the metainfo validate (desktop-file-validate and
# appstreamcli, with no warning at all), and they fit together: each entry's
# command and icon are installed, and the metainfo's launchable is the
# program's entry.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/tests/packaging/debs.sh"
find_debs

# Both packages unpacked into one tree, as they are installed together.
root=$work/root
unpack "$program_deb" "$root"
unpack "$softboard_deb" "$work/softboard"
cp -a "$work/softboard/usr/." "$root/usr/"
app=$WDT_APP_ID
applications=$root/usr/share/applications

# key FILE KEY: the value of KEY in the [Desktop Entry] group of FILE.
key() {
    sed -n "/^\[Desktop Entry\]/,/^\[/s/^$2=//p" "$1"
}
# quiet COMMAND...: COMMAND succeeds and prints nothing (what it printed is
# shown).
quiet() {
    local output
    output=$("$@" 2>&1 </dev/null) && [ -z "$output" ] && return
    printf '%s\n' "$output"
    return 1
}
# no_warning COMMAND...: COMMAND succeeds and reports no error or warning
# (lines "E: " and "W: "; what it printed is shown).
no_warning() {
    local output
    output=$("$@" 2>&1) && ! grep -qE '^[EW]: ' <<<"$output" && return
    printf '%s\n' "$output"
    return 1
}

# entry | the command it runs (from the binary folder the packages install;
# the menu searches PATH)
entries="$app.desktop|$WDT_PROGRAM_COMMAND
$app.SoftBoard.desktop|$WDT_LAUNCHER_COMMAND"
while IFS='|' read -r name command; do
    file=$applications/$name
    [ -f "$file" ] || { fail "no menu entry $name"; continue; }
    check "$name validates (desktop-file-validate, no warning)" quiet desktop-file-validate "$file"
    exec_line=$(key "$file" Exec)
    check "$name runs $command (Exec=$exec_line)" [ "${exec_line%% *}" = "$command" ]
    check "$name's command is installed: usr/bin/$command" [ -x "$root/usr/bin/$command" ]
    icon=$(key "$file" Icon)
    check "$name names icon \"$icon\", which is installed" \
        [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ]
done <<<"$entries"

metainfo=$root/usr/share/metainfo/$app.metainfo.xml
check "$app.metainfo.xml validates (appstreamcli validate --no-net, no warning)" \
    no_warning appstreamcli validate --no-net "$metainfo"
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
check "the metainfo launches $app.desktop (\"$launchable\")" [ "$launchable" = "$app.desktop" ]
finish
