#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# An installer over an installed version, under wine on 32-bit Windows (ARCH
# win32) or 64-bit Windows (win64), in the installer checks' prefix of that
# Windows once they have left it without an install. The installers are
# installer_versions.sh's: 2.0, with one extra file, and 2.1.
#
# 1. 2.0 installed silently; an operator's Brenvik.dll put beside its program.
# 2. 2.1 installed silently over it: it ends with 0; the install folder holds
#    2.1's files, its uninstaller and the operator's Brenvik.dll, and no
#    longer 2.0's extra file; one Apps & features entry over all registry
#    views, with DisplayVersion 2.1; the two Start-menu shortcuts; nothing
#    else on drive C: changed.
# 3. 2.1 over itself repairs: a file deleted from the install is back, the
#    rest as in 2.
# 4. 2.0 started without /S over 2.1 asks whether to replace the newer
#    version (screenshot older-over-newer.png); No ends it at once with
#    ERROR_PRODUCT_VERSION and changes nothing.
# 5. 2.0 with /S over 2.1 ends with ERROR_PRODUCT_VERSION (1638) and changes
#    nothing.
# 6. 2.1 with /S over an install whose uninstaller fails (a program that ends
#    with an error in its place), and over one whose uninstaller is missing,
#    ends with ERROR_INSTALL_FAILURE (1603) and changes nothing.
# 7. 2.1 started without /S over an install whose uninstaller is missing
#    says so in a message box (screenshot uninstaller-missing.png) that names
#    the uninstaller, the install folder and the operator's Brenvik.dll (to
#    be kept elsewhere while the folder is deleted); OK ends it with
#    ERROR_INSTALL_FAILURE and changes nothing.
# 8. The way out the message gives: 2.1 repaired with the desktop shortcut,
#    the operator's Brenvik.dll moved out, the install folder deleted. 2.1
#    with /S then ends with 0: the stale entry and its desktop shortcut are
#    gone, the state is that of 2 (the operator's file put back), and the
#    entry records no desktop shortcut.
# 9. 2.1 uninstalled silently: all of it goes but the operator's file.
#
#   installer_upgrade.sh ARCH
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/tests/display.sh"
source "$WDT_SOURCE_DIR/tests/windows/winelib.sh"
source "$WDT_SOURCE_DIR/tests/windows/installlib.sh"

arch=${1:-}
[ "$arch" = win32 ] || [ "$arch" = win64 ] || fatal "usage: installer_upgrade.sh win32|win64"
versions="$WDT_CHECKS_DIR/installer-versions"
old=$(find "$versions/2.0" -maxdepth 1 -name '*.exe' 2>/dev/null)
new=$(find "$versions/2.1" -maxdepth 1 -name '*.exe' 2>/dev/null)
WDT_FOLDER=$(find "$versions/2.1/_CPack_Packages" -maxdepth 3 -type d -name "*-2.1*" 2>/dev/null | head -n1)
[ -f "$old" ] && [ -f "$new" ] && [ -d "$WDT_FOLDER" ] || fatal "no installers 2.0 and 2.1 in $versions"
screenshots="$WDT_SCREENSHOTS/installer-$arch"
mkdir -p "$screenshots"
# ERROR_PRODUCT_VERSION, 1638, and ERROR_INSTALL_FAILURE, 1603; a Linux
# process status keeps the low byte.
product_version_status=$((1638 & 255))
install_failure_status=$((1603 & 255))

# refused_silently WHAT INSTALLER STATUS CODE: INSTALLER run with /S ends
# with STATUS (the low byte of the Windows error CODE), changes nothing on
# drive C: and leaves the entry at 2.1.
refused_silently() {
    local what=$1 installer=$2 expected=$3 code=$4 before
    before=$(snapshot)
    run_installer "$installer" /S
    check "$what: ended with $code (status $status, its low byte $expected)" [ "$status" -eq "$expected" ]
    check "$what: it changed nothing on drive C:" [ "$(snapshot)" = "$before" ]
    read_entry || true
    check "$what: the entry still says 2.1" [ "${entry[DisplayVersion]-}" = 2.1 ]
}

start_display
use_prefix "$arch" "installer-$arch" again
read_shell_folders
programs="${folders[common-programs]}"

# run_installer INSTALLER ARGUMENT...: runs it and waits for every program in the
# prefix; its status in status.
run_installer() {
    local installer=$1
    shift
    status=0
    "$WINE" "$installer" "$@" || status=$?
    wait_for_wine
}

echo "== 1. 2.0 installed"
before_any=$(snapshot)
run_installer "$old" /S
check "2.0 installed silently with 0" [ "$status" -eq 0 ]
read_entry || fatal "no Apps & features entry after 2.0"
installed=$(on_drive_c "${entry[InstallLocation]-}") || fatal "InstallLocation is not on drive C:"
check "2.0 records DisplayVersion 2.0" [ "${entry[DisplayVersion]-}" = 2.0 ]
check "2.0 installed its extra file" [ -f "$drive/$installed/extra-in-2.0.txt" ]
printf 'the board maker'"'"'s library, put here by the operator\n' >"$work/operator-Brenvik.dll"
cp "$work/operator-Brenvik.dll" "$drive/$installed/Brenvik.dll"

# The state 2.1 must leave: its files, its uninstaller and the operator's
# file in the install folder, and its two Start-menu shortcuts, over what
# drive C: held before any install.
expected_after_new=$({
    echo "$before_any"
    installed_set "$installed"
    echo "f $installed/Brenvik.dll"
    echo "f $programs/$WDT_PRODUCT_NAME.lnk"
    echo "f $programs/$WDT_SOFTBOARD_ENTRY_NAME.lnk"
} | LC_ALL=C sort -u)
# check_new_installed WHAT: drive C: is that state, the files are 2.1's, the
# entry is one, with version 2.1.
check_new_installed() {
    local what=$1 differing
    check "$what: drive C: holds exactly 2.1's files, its uninstaller, the operator's Brenvik.dll and the two shortcuts" \
        diff <(echo "$expected_after_new") <(snapshot)
    differing=$(same_files "$WDT_FOLDER" "$installed")
    check "$what: every file is 2.1's, byte for byte${differing:+; not: ${differing//$'\n'/ }}" [ -z "$differing" ]
    check "$what: the operator's Brenvik.dll is unchanged" \
        cmp -s "$work/operator-Brenvik.dll" "$drive/$installed/Brenvik.dll"
    read_entry || true
    check "$what: the Apps & features entry says 2.1 (${entry[DisplayVersion]-none})" [ "${entry[DisplayVersion]-}" = 2.1 ]
    check "$what: one Apps & features entry of $WDT_PRODUCT_NAME over all registry views (found $(product_entries))" \
        [ "$(product_entries)" -eq 1 ]
}

echo "== 2. 2.1 over 2.0"
run_installer "$new" /S
check "2.1 over 2.0 ended with 0" [ "$status" -eq 0 ]
check "2.0's extra file is gone" [ ! -e "$drive/$installed/extra-in-2.0.txt" ]
check_new_installed "2.1 over 2.0"

echo "== 3. 2.1 over itself"
rm -f "$drive/$installed/README.txt"
run_installer "$new" /S
check "2.1 over 2.1 ended with 0" [ "$status" -eq 0 ]
check "the deleted README.txt is back" [ -f "$drive/$installed/README.txt" ]
check_new_installed "2.1 over 2.1"

echo "== 4. 2.0 over 2.1, without /S"
before=$(snapshot)
"$WINE" "$old" &
pid=$!
question=$(find_window "$WDT_PRODUCT_NAME Setup") || true
if [ -n "$question" ]; then
    sleep 1
    import -window root "$screenshots/older-over-newer.png" || true
    xdotool windowfocus --sync "$question" key n || true # No
fi
wait_for "$pid" 30
wait_for_wine
check "2.0 over 2.1 asked first (screenshot older-over-newer.png)" [ -n "$question" ]
check "No ended it by itself, with ERROR_PRODUCT_VERSION (status $status)" \
    [ "$ended:$status" = "yes:$product_version_status" ]
check "drive C: is as before" [ "$(snapshot)" = "$before" ]
read_entry || true
check "the entry still says 2.1" [ "${entry[DisplayVersion]-}" = 2.1 ]

echo "== 5. 2.0 over 2.1, silently"
refused_silently "2.0 /S over 2.1" "$old" "$product_version_status" ERROR_PRODUCT_VERSION

uninstaller="$drive/$installed/$WDT_UNINSTALLER_FILE"
cp "$uninstaller" "$work/uninstaller"
for broken in fails "is missing"; do
    echo "== 6. 2.1 over an install whose uninstaller $broken"
    case $broken in
        # shell-query.exe, started with the uninstaller's arguments, says how
        # it is used and ends with an error.
        fails) cp "$WDT_SHELL_QUERY" "$uninstaller" ;;
        "is missing") rm "$uninstaller" ;;
    esac
    refused_silently "uninstaller $broken: 2.1 /S" "$new" "$install_failure_status" ERROR_INSTALL_FAILURE
    cp "$work/uninstaller" "$uninstaller"
done

echo "== 7. 2.1 over an install whose uninstaller is missing, without /S"
location=${entry[InstallLocation]-}
rm "$uninstaller"
before=$(snapshot)
"$WINE" "$new" &
pid=$!
message=$(find_window "$WDT_PRODUCT_NAME Setup") || true
text=""
if [ -n "$message" ]; then
    sleep 1
    import -window root "$screenshots/uninstaller-missing.png" || true
    text=$(window_text "$WDT_PRODUCT_NAME Setup") || true
    xdotool windowfocus --sync "$message" key Return || true # OK
fi
wait_for "$pid" 30
wait_for_wine
check "it showed a window at once (screenshot uninstaller-missing.png)" [ -n "$message" ]
echo "The message box: ${text:-nothing}"
for named in "$WDT_UNINSTALLER_FILE" "$location" Brenvik.dll; do
    check "the message names $named" grep -qF -e "$named" <<<"$text"
done
check "OK ended it by itself, with ERROR_INSTALL_FAILURE (status $status)" \
    [ "$ended:$status" = "yes:$install_failure_status" ]
check "drive C: is as before" [ "$(snapshot)" = "$before" ]
read_entry || true
check "the entry still says 2.1" [ "${entry[DisplayVersion]-}" = 2.1 ]
cp "$work/uninstaller" "$uninstaller"

echo "== 8. 2.1 over an install whose folder was deleted"
desktop="${folders[common-desktop]}/$WDT_PRODUCT_NAME.lnk"
run_installer "$new" /S /DesktopShortcut
check "2.1 repaired with the desktop shortcut ended with 0" [ "$status" -eq 0 ]
check "the desktop shortcut is there" [ -f "$drive/$desktop" ]
# As the message says: the operator's file kept elsewhere, the folder deleted.
mv "$drive/$installed/Brenvik.dll" "$work/kept-Brenvik.dll"
rm -r "${drive:?}/${installed:?}"
run_installer "$new" /S
check "2.1 over the deleted folder ended with 0" [ "$status" -eq 0 ]
check "the stale entry's desktop shortcut is gone" [ ! -e "$drive/$desktop" ]
mv "$work/kept-Brenvik.dll" "$drive/$installed/Brenvik.dll" || fatal "2.1 made no install folder $installed"
check_new_installed "2.1 over the deleted folder"
check "the entry records no desktop shortcut (DesktopShortcut '${entry[DesktopShortcut]-}')" \
    [ -z "${entry[DesktopShortcut]-}" ]

echo "== 9. 2.1 uninstalled"
read_entry || true
run_quiet_uninstall
left=$(diff <(echo "$before_any") <(snapshot) | sed -n 's/^> //p' |
    grep -v -x -e "d $installed" -e "f $installed/Brenvik.dll" || true)
check "the uninstall left drive C: as before the installs but the operator's file and its folder${left:+; left: ${left//$'\n'/ }}" \
    [ -z "$left" ]
check "the Apps & features entry is gone" no_entry
check "no Apps & features entry of $WDT_PRODUCT_NAME in any registry view" [ "$(product_entries)" -eq 0 ]
# The operator's file and its folder go, as they came.
rm -f "$drive/$installed/Brenvik.dll"
rmdir "$drive/$installed" 2>/dev/null || true
finish
