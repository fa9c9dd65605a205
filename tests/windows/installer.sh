#!/usr/bin/env bash
# Checks the Windows installer as an operator and an administrator use it,
# under 32-bit wine in a prefix of its own, made afresh for every check
# (PREFIX):
#
# 0. The installer file: its version information (product, version,
#    publisher, copyright) and an icon of up to 256 px.
# 1. Started without /S: its welcome page opens, then the components page
#    (screenshots of both); Cancel ends it and nothing is left on drive C:.
# a. A silent install (/S): exactly FOLDER's files and the uninstaller land
#    in Program Files (as wine's shell names it) in FOLDER's layout, byte for
#    byte; the two Start-menu shortcuts start the program and the software
#    board's launcher; no desktop shortcut; the Apps & features entry holds
#    the expected values and nothing else. Nothing else on drive C: changes.
# b. The installed tester, started through the target of its Start-menu
#    shortcut: tests/windows/program.sh on the folder that target lies in.
# c. With an operator's Brenvik.dll beside the installed program, the silent
#    uninstall (the entry's QuietUninstallString): every file, folder and
#    shortcut the install made is gone and nothing else, the entry is gone,
#    and the operator's file is still there, in its folder.
# d. A silent install with /D= into a folder under a new folder, with the
#    desktop shortcut (/DesktopShortcut): the files land there, the entry's
#    InstallLocation says so, all three shortcuts lead there; the silent
#    uninstall then leaves drive C: as it was before, the new parent folder
#    and the desktop shortcut included.
#
# Every check prints "ok: ..." or "FAIL: ..."; the script ends with status 1
# when any failed. Screenshots go into SCREENSHOT_DIR: those of program.sh
# and watchdog-tester-installer-{welcome,components}.png. FOLDER is what the
# installer must install (the zip's folder). SHELL_QUERY is shell-query.exe.
# The product's facts come from the environment (installer_helpers.sh).
# The user's temporary folder is left out of the comparisons of drive C:
# (the uninstaller runs from a copy there, which Windows deletes at the next
# restart).
#
#   installer.sh INSTALLER FOLDER SCREENSHOT_DIR SHELL_QUERY PREFIX
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
if [ $# -ne 5 ]; then
    echo "usage: $0 INSTALLER FOLDER SCREENSHOT_DIR SHELL_QUERY PREFIX" >&2
    exit 2
fi
installer="$(realpath "$1")"
folder="$(realpath "$2")"
mkdir -p "$3"
screenshots="$(cd "$3" && pwd)"
shell_query="$(realpath "$4")"
prefix="$(realpath -m "$5")"

source "$root/tests/windows/installer_helpers.sh"
fresh_prefix "$prefix"

work=$(mktemp -d)
start_xserver "$work"
trap 'kill "$xserver_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

echo "== the installer file"
rc=$(i686-w64-mingw32-windres -i "$installer" -O rc 2>/dev/null |
    sed -n 's/^ *VALUE "\([A-Za-z]*\)", "\(.*\)"$/\1=\2/p') || true
value_of() { sed -n "s/^$1=//p" <<<"$rc"; }
version=$(value_of ProductVersion)
declare -A version_info=(
    [ProductName]="$product"
    [CompanyName]="$publisher"
    [LegalCopyright]="$copyright"
)
differs=""
for name in "${!version_info[@]}"; do
    [ "$(value_of "$name")" = "${version_info[$name]}" ] || differs+=" $name='$(value_of "$name")'"
done
[[ "$version" =~ ^[0-9]+(\.[0-9]+)*$ ]] || differs+=" ProductVersion='$version'"
[[ "$(basename "$installer")" == "$package-$version-win32-setup.exe" ]] ||
    differs+=" (the file is named $(basename "$installer"), not $package-$version-win32-setup.exe)"
check "version information: product '$product' $version, publisher, copyright${differs:+; differs:$differs}" \
    [ -z "$differs" ]
wrestool -x -t14 "$installer" -o "$work/installer.ico" 2>/dev/null || true
icon_sizes=$(icotool -l "$work/installer.ico" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -nu | xargs) ||
    true
check "the installer's icon has images of $icon_sizes px, 256 among them" grep -qw 256 <<<"$icon_sizes"

echo "== the prefix"
read_shell_folders

echo "== 1. the interactive installer, cancelled"
before=$(snapshot)
desktops_before=$(desktop_shortcuts)
"$WINE" "$installer" &
pid=$!
window=$(find_window "$product Setup") || true
if [ -n "$window" ]; then
    sleep 1
    import -window root "$screenshots/watchdog-tester-installer-welcome.png" || true
    xdotool windowfocus --sync "$window" key Return || true # Next
    sleep 2
    import -window root "$screenshots/watchdog-tester-installer-components.png" || true
    xdotool windowfocus --sync "$window" key Escape || true # Cancel
    # "Are you sure you want to quit?", a second window of the same title.
    confirm=""
    for _ in $(seq 100); do
        confirm=$(xdotool search --onlyvisible --name "^$product Setup\$" | grep -vx "$window" | head -n1) && break
        sleep 0.1
    done
    [ -z "$confirm" ] || xdotool windowfocus --sync "$confirm" key Return || true # Yes
fi
timeout 30 tail --pid="$pid" -f /dev/null || kill "$pid" 2>/dev/null || true
wait "$pid" || true
wait_for_wine
check "the installer's window opened (screenshots of its welcome and components pages)" [ -n "$window" ]
check "Cancel ended it, and drive C: is as before" [ "$(snapshot)" = "$before" ]


echo "== a. silent install"
before=$(snapshot)
status=0
"$WINE" "$installer" /S || status=$?
wait_for_wine
check "the silent install ended with 0" [ "$status" -eq 0 ]
after_install=$(snapshot)
read_entry || fail "no Apps & features entry ($uninstall_key)"
install_location="${entry[InstallLocation]-}"
check "InstallLocation is '$program_files_windows\\$product' (Program Files as the shell names it)" \
    [ "$install_location" = "$program_files_windows\\$product" ]
installed=$(on_drive_c "$install_location") || installed="(not on drive C:)"
programs="${folders[common-programs]}"
expected_paths=$({
    installed_set "$installed"
    echo "f $programs/$product.lnk"
    echo "f $programs/$product (Software Board).lnk"
} | LC_ALL=C sort)
# Everything the install made, for the uninstall's check.
made_by_install=$(comm -13 <(echo "$before") <(echo "$after_install"))
if diff=$(diff <(echo "$expected_paths") <(echo "$made_by_install")) &&
    [ -z "$(comm -23 <(echo "$before") <(echo "$after_install"))" ]; then
    ok "drive C: gained exactly the folder's $(cd "$folder" && find . -type f | wc -l) files, the uninstaller, their" \
        "$(grep -c '^d ' <<<"$expected_paths") folders and the two Start-menu shortcuts, and lost nothing"
else
    fail "drive C: did not change as expected (< expected, > what the install did; removed files):"
    sed 's/^/    /' <<<"$diff"
    comm -23 <(echo "$before") <(echo "$after_install") | sed 's/^/    removed: /'
fi
differing=$(cd "$folder" && find . -type f -printf '%P\n' | while IFS= read -r file; do
    cmp -s "$file" "$drive/$installed/$file" || echo "$file"
done)
check "every installed file is the folder's, byte for byte${differing:+; these are not: ${differing//$'\n'/ }}" \
    [ -z "$differing" ]

# The shortcuts, by the shell's own reading: name, target and arguments.
declare -A shortcut_targets=(
    ["$programs/$product.lnk"]="$install_location\\$package.exe"
    ["$programs/$product (Software Board).lnk"]="$install_location\\softboard\\$package-softboard.exe"
)
check_shortcuts() {
    local lnk read
    for lnk in "${!shortcut_targets[@]}"; do
        read=$(shortcut_of "$lnk" 2>&1) || true
        check "shortcut C:\\${lnk//\//\\} starts ${shortcut_targets[$lnk]} without arguments" \
            [ "$read" = "$(printf 'target=%s\narguments=\nfolder=%s' "${shortcut_targets[$lnk]}" "$install_location")" ]
    done
}
check_shortcuts
check "no desktop shortcut, neither all users' nor the user's" [ "$(desktop_shortcuts)" = "$desktops_before" ]

# The Apps & features entry. Its size is that of the installed files, each
# rounded up to whole KiB.
installed_kib=$(cd "$drive/$installed" && find . -type f -printf '%s\n' |
    awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }') || installed_kib="(no install folder)"
declare -A expected_entry=(
    [DisplayName]="$product"
    [DisplayVersion]="$version"
    [Publisher]="$publisher"
    [DisplayIcon]="$install_location\\$package.exe"
    [UninstallString]="\"$install_location\\uninstall.exe\""
    [QuietUninstallString]="\"$install_location\\uninstall.exe\" /S"
    [InstallLocation]="$install_location"
    [EstimatedSize]="$installed_kib"
    [NoModify]=1
    [NoRepair]=1
)
if differences=$(entry_is_expected); then
    ok "the Apps & features entry holds exactly: $(printf '%s\n' "${!expected_entry[@]}" | LC_ALL=C sort |
        while IFS= read -r n; do printf '%s=%s; ' "$n" "${expected_entry[$n]}"; done)"
else
    fail "the Apps & features entry differs:"
    echo "$differences"
fi
uninstaller_icon_is_installers() {
    wrestool -x -t14 "$drive/$installed/uninstall.exe" -o "$work/uninstaller.ico" 2>/dev/null &&
        cmp -s "$work/uninstaller.ico" "$work/installer.ico"
}
check "the uninstaller has the installer's icon" uninstaller_icon_is_installers

echo "== b. the installed tester on the software board, through its Start-menu shortcut"
launcher=$(shortcut_of "$programs/$product (Software Board).lnk" | sed -n 's/^target=//p') || true
launcher_unix=$(on_drive_c "$launcher") || launcher_unix=""
# program.sh starts FOLDER/softboard/<launcher>: the folder two levels above
# the shortcut's target.
# Wine's desktop process, which also serves the clipboard, stays on the X
# display of the programs that started it: every program in the prefix ends
# first, so that program.sh's programs start a new one on its display.
wait_for_wine
if [ -n "$launcher_unix" ] && [ "$(basename "$(dirname "$launcher_unix")")" = softboard ]; then
    if "$root/tests/windows/program.sh" "$drive/$(dirname "$(dirname "$launcher_unix")")" "$screenshots" \
        run planted launcher; then
        ok "program.sh passed on the installed folder, started through $launcher"
    else
        fail "program.sh failed on the installed folder (started through $launcher)"
    fi
else
    fail "the software board's shortcut leads to '$launcher', not to a launcher in a softboard folder"
fi
wait_for_wine

echo "== c. silent uninstall, with the operator's Brenvik.dll beside the program"
operator_file="$drive/$installed/Brenvik.dll"
printf 'the board maker'"'"'s library, put here by the operator\n' >"$work/operator-Brenvik.dll"
cp "$work/operator-Brenvik.dll" "$operator_file" || fail "cannot put the operator's Brenvik.dll into C:\\$installed"
before_uninstall=$(snapshot)
read_entry || true
run_quiet_uninstall || true
after_uninstall=$(snapshot)
removed=$(comm -23 <(echo "$before_uninstall") <(echo "$after_uninstall"))
# The install folder itself stays, for the operator's file (checked below).
left=$(comm -12 <(echo "$made_by_install") <(echo "$after_uninstall") | grep -vx "d $installed" || true)
check "nothing the install made is left (files, folders, shortcuts) but the install folder${left:+; left: $(echo "$left" | xargs -d '\n' echo)}" [ -z "$left" ]
check "the uninstall removed nothing else$(comm -23 <(echo "$removed") <(echo "$made_by_install") | xargs -d '\n' -r printf '; removed: %s')" \
    [ -z "$(comm -23 <(echo "$removed") <(echo "$made_by_install"))" ]
check "the uninstall added nothing" [ -z "$(comm -13 <(echo "$before_uninstall") <(echo "$after_uninstall"))" ]
check "the operator's Brenvik.dll is still there, unchanged, in the install folder" \
    cmp -s "$work/operator-Brenvik.dll" "$operator_file"
check "the Apps & features entry is gone" no_entry
# The operator's file and folder go again (whatever an uninstall left there
# stays, and does not disturb the comparisons below).
rm -f "$operator_file"
rmdir "$drive/$installed" 2>/dev/null || true

echo "== d. silent install into another folder (/D=), with the desktop shortcut"
elsewhere="C:\\Tools\\$product"
before=$(snapshot)
# /D= takes the rest of the command line, spaces and all, unquoted; wine
# would quote an argument with spaces, so the command line is handed over as
# an administrator types it, from a batch file that cmd runs (it waits for
# the installer and ends with its status).
printf '@"%s" /S /DesktopShortcut /D=%s\r\n@exit /b %%errorlevel%%\r\n' \
    "$("$WINE" winepath -w "$installer" | tr -d '\r')" "$elsewhere" >"$work/install-elsewhere.bat"
status=0
"$WINE" cmd /c "$("$WINE" winepath -w "$work/install-elsewhere.bat" | tr -d '\r')" || status=$?
wait_for_wine
check "the silent install into $elsewhere ended with 0" [ "$status" -eq 0 ]
after_install=$(snapshot)
read_entry || fail "no Apps & features entry ($uninstall_key)"
install_location="${entry[InstallLocation]-}"
check "InstallLocation is $elsewhere" [ "$install_location" = "$elsewhere" ]
installed="Tools/$product"
desktop="${folders[common-desktop]}/$product.lnk"
expected_paths=$({
    echo "d Tools"
    installed_set "$installed"
    echo "f $programs/$product.lnk"
    echo "f $programs/$product (Software Board).lnk"
    echo "f $desktop"
} | LC_ALL=C sort)
if diff=$(diff <(echo "$expected_paths") <(comm -13 <(echo "$before") <(echo "$after_install"))) &&
    [ -z "$(comm -23 <(echo "$before") <(echo "$after_install"))" ]; then
    ok "drive C: gained exactly the folder's files and the uninstaller in $elsewhere (its parent made anew)," \
        "the two Start-menu shortcuts and the all-users desktop shortcut; nothing in Program Files"
else
    fail "drive C: did not change as expected (< expected, > what the install did):"
    sed 's/^/    /' <<<"$diff"
fi
shortcut_targets=(
    ["$programs/$product.lnk"]="$elsewhere\\$package.exe"
    ["$programs/$product (Software Board).lnk"]="$elsewhere\\softboard\\$package-softboard.exe"
    ["$desktop"]="$elsewhere\\$package.exe"
)
check_shortcuts
run_quiet_uninstall || true
check "the uninstall left drive C: as it was before the install, $elsewhere's new parent and the desktop shortcut gone$(diff <(echo "$before") <(snapshot) | sed -n 's/^[<>] //p' | xargs -d '\n' -r printf '; differs: %s')" \
    [ "$(snapshot)" = "$before" ]
check "the Apps & features entry is gone" no_entry
wait_for_wine

if [ "$failures" -ne 0 ]; then
    echo "installer.sh: $failures checks FAILED"
    exit 1
fi
echo "installer.sh: all checks passed"
