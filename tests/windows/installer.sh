#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The Windows installer (WDT_PACKAGES_DIR/WDT_WINDOWS_INSTALLER) as an
# operator and an administrator use it, under wine, on 32-bit Windows
# (ARCH win32) or on 64-bit Windows (win64), in a prefix of its own
# (WDT_WINE_PREFIXES/installer-ARCH). Each step goes on from the state the
# one before left (CTest ties them with fixtures):
#
#   file            the installer file: product, version, publisher and
#                   copyright in its version information; an icon of up to
#                   256 px (no prefix needed)
#   ARCH cancel     a fresh prefix. Started without /S: its welcome page
#                   opens, then the licence page, which shows the tester's
#                   licence (the first sentence of its terms, as LICENSES/
#                   has it) and points to THIRD-PARTY-NOTICES.txt for the
#                   rest of the folder, then the components page
#                   (screenshots of the three); Cancel ends it and nothing
#                   on drive C: has changed
#   ARCH install    a silent install (/S): exactly the folder's files and
#                   the uninstaller land in Program Files as the shell names
#                   it for a 32-bit program (Program Files (x86) on 64-bit
#                   Windows), byte for byte; the two Start-menu shortcuts
#                   start the program and the launcher; no desktop shortcut;
#                   one Apps & features entry, over both registry views,
#                   holding the expected values and nothing else; nothing
#                   else on drive C: changes
#   ARCH programs   the installed programs (tests/windows/programs.sh): a
#                   complete run through the launcher the Start-menu
#                   shortcut starts, with a stand-in for the board maker's
#                   library in the system folder of 32-bit programs, which
#                   it never loads; the planted library and the launcher
#                   alone; and the control: the program on its own loads
#                   that stand-in
#   ARCH uninstall  with an operator's Brenvik.dll beside the program, the
#                   silent uninstall that waits, as README.md gives it (the
#                   uninstaller run in place with _?=, then del and rmdir):
#                   when it returns, everything the install made is gone but
#                   the folder that holds the operator's file, which is
#                   unchanged; the entry is gone; nothing else changed
#   ARCH elsewhere  a silent install with /D= into a folder under a new
#                   folder, with the desktop shortcut (/DesktopShortcut):
#                   the files land there, the entry says so, all three
#                   shortcuts lead there; the silent uninstall then leaves
#                   drive C: as it was before, the new parent folder and the
#                   desktop shortcut included
#
# The user's temporary folder is left out of the comparisons of drive C:
# (the uninstaller runs from a copy there, which Windows deletes at the next
# restart).
#
#   installer.sh file
#   installer.sh ARCH STEP
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
installer="$WDT_PACKAGES_DIR/$WDT_WINDOWS_INSTALLER"

installer_file() {
    local resources version differs="" name sizes
    resources=$(i686-w64-mingw32-windres -i "$installer" -O rc 2>/dev/null |
        sed -n 's/^ *VALUE "\([A-Za-z]*\)", "\(.*\)"$/\1=\2/p') || true
    local -A expected=(
        [ProductName]="$WDT_PRODUCT_NAME" [ProductVersion]="$WDT_VERSION"
        [CompanyName]="$WDT_PUBLISHER" [LegalCopyright]="$WDT_COPYRIGHT"
    )
    for name in "${!expected[@]}"; do
        version=$(sed -n "s/^$name=//p" <<<"$resources")
        [ "$version" = "${expected[$name]}" ] || differs+=" $name='$version'"
    done
    check "version information: $WDT_PRODUCT_NAME $WDT_VERSION, publisher, copyright${differs:+; differs:$differs}" \
        [ -z "$differs" ]
    wrestool -x -t14 "$installer" -o "$work/installer.ico" 2>/dev/null || true
    sizes=$(icotool -l "$work/installer.ico" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -nu | xargs) ||
        true
    check "the icon has images of $sizes px, 256 among them" grep -qw 256 <<<"$sizes"
}

if [ "${1:-}" = file ]; then
    installer_file
    finish
fi
(($# == 2)) || fatal "usage: installer.sh file | installer.sh win32|win64 cancel|install|programs|uninstall|elsewhere"
arch=$1
step=$2

source "$WDT_SOURCE_DIR/tests/display.sh"
source "$WDT_SOURCE_DIR/tests/windows/winelib.sh"
source "$WDT_SOURCE_DIR/tests/windows/installlib.sh"
SCREENSHOT_PREFIX=installer-$arch
source "$WDT_SOURCE_DIR/tests/windows/programs.sh"

start_display
if [ "$step" = cancel ]; then
    use_prefix "$arch" "installer-$arch"
else
    use_prefix "$arch" "installer-$arch" again
fi
read_shell_folders
programs="${folders[common-programs]}"
echo "Program Files: $program_files_windows; all users' Start menu: C:\\${programs//\//\\}"
shortcut="$programs/$WDT_PRODUCT_NAME.lnk"
softboard_shortcut="$programs/$WDT_SOFTBOARD_ENTRY_NAME.lnk"

# The install the entry names: its entry in entry, its folder as Windows
# names it in location, relative to drive C: in installed.
find_install() {
    read_entry || fatal "no Apps & features entry ($uninstall_key\\$WDT_APP_ID)"
    location=${entry[InstallLocation]-}
    installed=$(on_drive_c "$location") || fatal "InstallLocation '$location' is not on drive C:"
}

# check_shortcuts LOCATION LNK...: each shortcut starts the program (or, for
# the software board's, the launcher) in LOCATION, without arguments, in
# LOCATION.
check_shortcuts() {
    local location=$1 lnk target read
    shift
    for lnk in "$@"; do
        target="$location\\$WDT_PROGRAM_FILE"
        [ "$lnk" != "$softboard_shortcut" ] || target="$location\\${WDT_LAUNCHER_FILE//\//\\}"
        read=$(shortcut_of "$lnk" 2>&1) || true
        check "shortcut C:\\${lnk//\//\\} starts $target without arguments" \
            diff <(printf 'target=%s\narguments=\nfolder=%s\n' "$target" "$location") <(echo "$read")
    done
}

# page_shows PAGE TEXT: PAGE, what a page of the installer shows (on one
# line), holds TEXT; what it holds is printed when not.
page_shows() {
    grep -qF -e "$2" <<<"$1" || { echo "    the page shows: ${1:-nothing}"; return 1; }
}

step_cancel() {
    local before window confirm first_sentence licence_page=""
    before=$(snapshot)
    # The first sentence of the licence's terms.
    first_sentence=$(licence_terms | awk 'NR == 1 { if (match($0, /[.:]( |$)/)) $0 = substr($0, 1, RSTART); print }')
    [ -n "$first_sentence" ] || fatal "no terms below a copyright line in LICENSES/$WDT_LICENSE.txt"
    "$WINE" "$installer" &
    pid=$!
    window=$(find_window "$WDT_PRODUCT_NAME Setup") || true
    if [ -n "$window" ]; then
        sleep 1
        import -window root "$screenshot_folder/welcome.png" || true
        xdotool windowfocus --sync "$window" key Return || true # Next
        sleep 2
        import -window root "$screenshot_folder/licence.png" || true
        licence_page=$(window_text "$WDT_PRODUCT_NAME Setup") || true
        xdotool windowfocus --sync "$window" key Return || true # Next
        sleep 2
        import -window root "$screenshot_folder/components.png" || true
        xdotool windowfocus --sync "$window" key Escape || true # Cancel
        # "Are you sure you want to quit?", a second window of the same title.
        confirm=""
        for _ in $(seq 100); do
            confirm=$(xdotool search --onlyvisible --name "^$WDT_PRODUCT_NAME Setup\$" | grep -vx "$window" | head -n1) &&
                break
            sleep 0.1
        done
        [ -z "$confirm" ] || xdotool windowfocus --sync "$confirm" key Return || true # Yes
    fi
    wait_for "$pid" 30
    wait_for_wine
    check "the installer's window opened (screenshots of its welcome, licence and components pages)" [ -n "$window" ]
    check "the page after the welcome page shows the licence: '$first_sentence'" \
        page_shows "$licence_page" "$first_sentence"
    check "the licence page names THIRD-PARTY-NOTICES.txt for what else the folder holds" \
        page_shows "$licence_page" THIRD-PARTY-NOTICES.txt
    check "Cancel ended it, and drive C: is as before" [ "$(snapshot)" = "$before" ]
}

step_install() {
    local before after status=0 made expected_paths differing kib expected_location
    before=$(snapshot)
    "$WINE" "$installer" /S || status=$?
    wait_for_wine
    check "the silent install ended with 0" [ "$status" -eq 0 ]
    after=$(snapshot)
    find_install
    # Where a 32-bit program belongs on each Windows.
    expected_location='C:\Program Files'
    [ "$arch" = win32 ] || expected_location='C:\Program Files (x86)'
    check "the shell's Program Files for a 32-bit program is $expected_location" \
        [ "$program_files_windows" = "$expected_location" ]
    check "InstallLocation is '$expected_location\\$WDT_PRODUCT_NAME'" \
        [ "$location" = "$expected_location\\$WDT_PRODUCT_NAME" ]
    expected_paths=$({
        installed_set "$installed"
        echo "f $shortcut"
        echo "f $softboard_shortcut"
    } | LC_ALL=C sort)
    made=$(LC_ALL=C comm -13 <(echo "$before") <(echo "$after"))
    check "drive C: gained exactly the folder's files, the uninstaller, their folders and the two Start-menu shortcuts" \
        diff <(echo "$expected_paths") <(echo "$made")
    check "drive C: lost nothing" [ -z "$(LC_ALL=C comm -23 <(echo "$before") <(echo "$after"))" ]
    differing=$(same_files "$WDT_FOLDER" "$installed")
    check "every installed file is the folder's, byte for byte${differing:+; not: ${differing//$'\n'/ }}" \
        [ -z "$differing" ]
    check_shortcuts "$location" "$shortcut" "$softboard_shortcut"
    check "no desktop shortcut, neither all users' nor the user's" [ -z "$(desktop_shortcuts)" ]
    # The size Apps & features shows: the installed files, each rounded up
    # to whole KiB.
    kib=$(cd "$drive/$installed" && find . -type f -printf '%s\n' | awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')
    expected_entry=(
        [DisplayName]="$WDT_PRODUCT_NAME"
        [DisplayVersion]="$WDT_VERSION"
        [Publisher]="$WDT_PUBLISHER"
        [DisplayIcon]="$location\\$WDT_PROGRAM_FILE"
        [UninstallString]="\"$location\\$WDT_UNINSTALLER_FILE\""
        [QuietUninstallString]="\"$location\\$WDT_UNINSTALLER_FILE\" /S"
        [InstallLocation]="$location"
        [EstimatedSize]="$kib"
        [NoModify]=1
        [NoRepair]=1
    )
    local differences
    differences=$(entry_differences)
    check "the Apps & features entry holds exactly the expected values${differences:+: ${differences//$'\n'/; }}" \
        [ -z "$differences" ]
    check "one Apps & features entry of $WDT_PRODUCT_NAME over all registry views (found $(product_entries))" \
        [ "$(product_entries)" -eq 1 ]
    wrestool -x -t14 "$installer" -o "$work/installer.ico" 2>/dev/null || true
    wrestool -x -t14 "$drive/$installed/$WDT_UNINSTALLER_FILE" -o "$work/uninstaller.ico" 2>/dev/null || true
    check "the uninstaller has the installer's icon" cmp -s "$work/uninstaller.ico" "$work/installer.ico"
    save_state made-by-install "$made"
}

step_programs() {
    local folder
    find_install
    folder="$drive/$installed"
        check_run "$folder"
    check_entry_with_stand_in "$folder" system-folder
    check_plain_with_stand_in "$folder" system-folder
    check_planted "$folder"
    check_launcher_alone "$folder"
}

step_uninstall() {
    local made before after removed left operator_file
    find_install
    made=$(load_state made-by-install) || fatal "no record of what the install made"
    operator_file="$drive/$installed/Brenvik.dll"
    printf 'the board maker'"'"'s library, put here by the operator\n' >"$work/operator-Brenvik.dll"
    cp "$work/operator-Brenvik.dll" "$operator_file"
    before=$(snapshot)
    # As an administrator types it at a command prompt; the status is the
    # uninstaller's.
    local uninstaller="$location\\$WDT_UNINSTALLER_FILE" status=0
    printf '@"%s" /S _?=%s\r\n@set status=%%errorlevel%%\r\n@del "%s"\r\n@rmdir "%s"\r\n@exit /b %%status%%\r\n' \
        "$uninstaller" "$location" "$uninstaller" "$location" >"$work/uninstall.bat"
    "$WINE" cmd /c "$(windows_path "$work/uninstall.bat")" || status=$?
    # What the commands left when they returned, before any program in the
    # prefix has ended.
    after=$(snapshot)
    wait_for_wine
    check "the uninstaller run in place ended with 0" [ "$status" -eq 0 ]
    removed=$(LC_ALL=C comm -23 <(echo "$before") <(echo "$after"))
    # The install folder itself stays, for the operator's file.
    left=$(LC_ALL=C comm -12 <(echo "$made") <(echo "$after") | grep -vx "d $installed" || true)
    check "nothing the install made is left but the install folder${left:+; left: ${left//$'\n'/ }}" [ -z "$left" ]
    check "the uninstall removed nothing else" [ -z "$(LC_ALL=C comm -23 <(echo "$removed") <(echo "$made"))" ]
    check "the uninstall added nothing" [ -z "$(LC_ALL=C comm -13 <(echo "$before") <(echo "$after"))" ]
    check "the operator's Brenvik.dll is still there, unchanged" cmp -s "$work/operator-Brenvik.dll" "$operator_file"
    check "the Apps & features entry is gone" no_entry
    check "no Apps & features entry of $WDT_PRODUCT_NAME in any registry view" [ "$(product_entries)" -eq 0 ]
    # The operator's file and its folder go again, for the next step.
    rm -f "$operator_file"
    rmdir "$drive/$installed"
}

step_elsewhere() {
    local elsewhere="C:\\Tools\\$WDT_PRODUCT_NAME" installed="Tools/$WDT_PRODUCT_NAME" before status=0 expected_paths
    local desktop="${folders[common-desktop]}/$WDT_PRODUCT_NAME.lnk"
    before=$(snapshot)
    # /D= takes the rest of the command line, blanks and all, unquoted; wine
    # would quote an argument with blanks, so the command line is handed
    # over as an administrator types it, from a batch file that cmd runs (it
    # waits for the installer and ends with its status).
    printf '@"%s" /S /DesktopShortcut /D=%s\r\n@exit /b %%errorlevel%%\r\n' \
        "$(windows_path "$installer")" "$elsewhere" >"$work/install-elsewhere.bat"
    "$WINE" cmd /c "$(windows_path "$work/install-elsewhere.bat")" || status=$?
    wait_for_wine
    check "the silent install into $elsewhere ended with 0" [ "$status" -eq 0 ]
    read_entry || true
    check "InstallLocation is $elsewhere" [ "${entry[InstallLocation]-}" = "$elsewhere" ]
    expected_paths=$({
        echo "d Tools"
        installed_set "$installed"
        echo "f $shortcut"
        echo "f $softboard_shortcut"
        echo "f $desktop"
    } | LC_ALL=C sort)
    check "drive C: gained exactly the folder's files and the uninstaller in $elsewhere (its parent made anew), the two Start-menu shortcuts and the all-users desktop shortcut" \
        diff <(echo "$expected_paths") <(LC_ALL=C comm -13 <(echo "$before") <(snapshot))
    check_shortcuts "$elsewhere" "$shortcut" "$softboard_shortcut" "$desktop"
    run_quiet_uninstall
    check "the uninstall left drive C: as it was before the install, $elsewhere's new parent and the desktop shortcut gone" \
        diff <(echo "$before") <(snapshot)
    check "the Apps & features entry is gone" no_entry
}

case $step in
    cancel | install | programs | uninstall | elsewhere) "step_$step" ;;
    *) fatal "no step '$step'" ;;
esac
wait_for_wine
finish
