#!/usr/bin/env bash
# An installer over an installed version, under 32-bit wine in a prefix of its
# own (PREFIX, made afresh). Two installers are made from the Windows build in
# BUILD_DIR with cpack, versions 2.0 and 2.1; only the version differs, but
# for one extra file that 2.0 ships (extra-in-2.0.txt). Then:
#
# 1. 2.0 installed silently; an operator's Brenvik.dll put beside its program.
# 2. 2.1 installed silently over it: it ends with 0; the install folder holds
#    2.1's files, its uninstaller and the operator's Brenvik.dll, and no
#    longer 2.0's extra file; one Apps & features entry, with DisplayVersion
#    2.1; the two Start-menu shortcuts; nothing else on drive C: changed.
# 3. 2.1 over itself repairs: a file deleted from the install is back, the
#    rest as in 2.
# 4. 2.0 started without /S over 2.1 asks whether to replace the newer
#    version (screenshot installer-older-over-newer.png); No ends it at once
#    with ERROR_PRODUCT_VERSION and changes nothing.
# 5. 2.0 with /S over 2.1 ends with a non-zero status (ERROR_PRODUCT_VERSION,
#    1638) and changes nothing.
# 6. 2.1 uninstalled silently: all of it goes but the operator's file.
#
# The product's facts come from the environment (installer_helpers.sh).
#
#   installer_upgrade.sh BUILD_DIR SCREENSHOT_DIR SHELL_QUERY PREFIX
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
if [ $# -ne 4 ]; then
    echo "usage: $0 BUILD_DIR SCREENSHOT_DIR SHELL_QUERY PREFIX" >&2
    exit 2
fi
build="$(realpath "$1")"
mkdir -p "$2"
screenshots="$(cd "$2" && pwd)"
shell_query="$(realpath "$3")"
prefix="$(realpath -m "$4")"

source "$root/tests/windows/installer_helpers.sh"

work=$(mktemp -d)
trap 'kill "${xserver_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

echo "== the installers 2.0 (with an extra file) and 2.1"
mkdir -p "$work/extra"
echo "a file only version 2.0 ships" >"$work/extra/extra-in-2.0.txt"
cpack --config "$build/CPackConfig.cmake" -G NSIS -B "$work/old" -D CPACK_PACKAGE_VERSION=2.0 \
    -D "CPACK_INSTALLED_DIRECTORIES=$work/extra;." >/dev/null
cpack --config "$build/CPackConfig.cmake" -G NSIS -B "$work/new" -D CPACK_PACKAGE_VERSION=2.1 >/dev/null
old="$work/old/$package-2.0-win32-setup.exe"
new="$work/new/$package-2.1-win32-setup.exe"
[ -f "$old" ] && [ -f "$new" ] || { echo "FAIL: cpack made no installers 2.0 and 2.1" >&2; exit 1; }
# What 2.1 installs: the build's folder, as staged for the installer.
folder=$(find "$work/new/_CPack_Packages" -maxdepth 3 -type d -name "$package-2.1-win32-setup" | head -n1)
[ -d "$folder" ] || { echo "FAIL: no staged folder of 2.1 in $work/new" >&2; exit 1; }

fresh_prefix "$prefix"
start_xserver "$work"
read_shell_folders
programs="${folders[common-programs]}"

# install INSTALLER ARGUMENTS...: runs it, waits for every program in the
# prefix, and leaves its status in $status.
install() {
    local installer=$1
    shift
    status=0
    "$WINE" "$installer" "$@" || status=$?
    wait_for_wine
}

echo "== 1. 2.0 installed"
before_any=$(snapshot)
install "$old" /S
check "2.0 installed silently with 0" [ "$status" -eq 0 ]
read_entry || fail "no Apps & features entry after 2.0"
install_location="${entry[InstallLocation]-}"
installed=$(on_drive_c "$install_location") || installed="(not on drive C:)"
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
    echo "f $programs/$product.lnk"
    echo "f $programs/$product (Software Board).lnk"
} | LC_ALL=C sort -u)
# check_new_installed WHAT: drive C: is that state, the files are 2.1's, the
# entry is one, with version 2.1.
check_new_installed() {
    local what=$1 differences
    differences=$(diff <(echo "$expected_after_new") <(snapshot) || true)
    check "$what: drive C: holds exactly 2.1's files, its uninstaller, the operator's Brenvik.dll and the two shortcuts${differences:+; differs (< expected, > found): $(echo "$differences" | grep '^[<>]' | xargs -d '\n' echo)}" \
        [ -z "$differences" ]
    local differing
    differing=$(cd "$folder" && find . -type f -printf '%P\n' | while IFS= read -r file; do
        cmp -s "$file" "$drive/$installed/$file" || echo "$file"
    done)
    check "$what: every file is 2.1's, byte for byte${differing:+; not: $differing}" [ -z "$differing" ]
    check "$what: the operator's Brenvik.dll is unchanged" cmp -s "$work/operator-Brenvik.dll" "$drive/$installed/Brenvik.dll"
    read_entry || true
    check "$what: the Apps & features entry says 2.1 (${entry[DisplayVersion]-none})" [ "${entry[DisplayVersion]-}" = 2.1 ]
    local entries
    entries=$("$WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | grep -c -x " *DisplayName *REG_SZ *$product" || true)
    check "$what: one Apps & features entry of $product (found $entries)" [ "$entries" -eq 1 ]
}

echo "== 2. 2.1 over 2.0"
install "$new" /S
check "2.1 over 2.0 ended with 0" [ "$status" -eq 0 ]
check "2.0's extra file is gone" [ ! -e "$drive/$installed/extra-in-2.0.txt" ]
check_new_installed "2.1 over 2.0"

echo "== 3. 2.1 over itself"
rm -f "$drive/$installed/README.txt"
install "$new" /S
check "2.1 over 2.1 ended with 0" [ "$status" -eq 0 ]
check "the deleted README.txt is back" [ -f "$drive/$installed/README.txt" ]
check_new_installed "2.1 over 2.1"

echo "== 4. 2.0 over 2.1, without /S"
before=$(snapshot)
"$WINE" "$old" &
pid=$!
question=$(find_window "$product Setup") || true
if [ -n "$question" ]; then
    sleep 1
    import -window root "$screenshots/installer-older-over-newer.png" || true
    xdotool windowfocus --sync "$question" key n || true # No
fi
ended=yes
timeout 30 tail --pid="$pid" -f /dev/null || { ended=no; kill "$pid" 2>/dev/null || true; }
status=0
wait "$pid" || status=$?
wait_for_wine
check "2.0 over 2.1 asked first (screenshot installer-older-over-newer.png)" [ -n "$question" ]
check "No ended it by itself, with ERROR_PRODUCT_VERSION (status $status)" \
    [ "$ended" = yes -a "$status" -eq $((1638 & 255)) ]
check "drive C: is as before" [ "$(snapshot)" = "$before" ]
read_entry || true
check "the entry still says 2.1" [ "${entry[DisplayVersion]-}" = 2.1 ]

echo "== 5. 2.0 over 2.1, silently"
before=$(snapshot)
install "$old" /S
# ERROR_PRODUCT_VERSION, 1638; a Linux process status keeps its low byte.
check "2.0 /S over 2.1 ended with ERROR_PRODUCT_VERSION (status $status, 1638's low byte $((1638 & 255)))" \
    [ "$status" -eq $((1638 & 255)) ]
check "it changed nothing on drive C:" [ "$(snapshot)" = "$before" ]
read_entry || true
check "the entry still says 2.1" [ "${entry[DisplayVersion]-}" = 2.1 ]

echo "== 6. 2.1 uninstalled"
read_entry || true
run_quiet_uninstall || true
left=$(diff <(echo "$before_any") <(snapshot) | sed -n 's/^> //p' | grep -v -x -e "d $installed" -e "f $installed/Brenvik.dll" || true)
check "the uninstall left drive C: as before the installs but the operator's file and its folder${left:+; left: $(echo "$left" | xargs -d '\n' echo)}" \
    [ -z "$left" ]
check "the Apps & features entry is gone" no_entry

if [ "$failures" -ne 0 ]; then
    echo "installer_upgrade.sh: $failures checks FAILED"
    exit 1
fi
echo "installer_upgrade.sh: all checks passed"
