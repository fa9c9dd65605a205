#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Signed, time-stamped releases made by scripts/sign-windows.sh, with a
# code-signing certificate made for the check (self-signed, its own
# authority, valid for two days) and a time-stamping authority of the
# check's own on the loopback address (timestamp_authority.sh). Each case is
# a test of its own; sign makes the release the other two use (in
# WDT_CHECKS_DIR/signing):
#
#   sign     Signing that cannot succeed stops before anything is signed,
#            says why in its last lines and leaves no release folder: no
#            time-stamp choice, a certificate whose authority is not named
#            (--ca), a time-stamping server that does not answer, a time
#            stamp whose authority is not named. Then the build is signed,
#            from another folder with relative paths: the signed zip's two
#            programs and the signed installer verify, each with a time
#            stamp that verifies; an unsigned program, and a signed one with
#            a byte changed, do not; the detached signatures are there. The
#            stamped installer still verifies at a time after the
#            certificate has ended, and the same installer signed without a
#            stamp does not. Signing again into the release is refused and
#            changes nothing; with --force it replaces the signed files.
#   attach   The published signatures attached to the same source built
#            elsewhere (windows_reproducible's build) give the signed zip
#            and installer byte for byte.
#   install  The signed installer installs silently in a 32-bit prefix of
#            its own; the installed programs and uninstaller carry the
#            time-stamped signature; the program makes a complete run
#            through the launcher its shortcut starts; the silent uninstall
#            removes the entry.
#
#   signing.sh sign|attach|install
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
sign_windows="$WDT_SOURCE_DIR/scripts/sign-windows.sh"
folder="$WDT_CHECKS_DIR/signing"
keys="$folder/keys"
release="$folder/release"

# verifies FILE [OPTION...]: the signature and its time stamp verify against
# the check's authorities; the report in $work/verify.log.
verifies() {
    local file=$1
    shift
    osslsigncode verify -CAfile "$keys/authorities.pem" -TSA-CAfile "$keys/authorities.pem" "$@" -in "$file" \
        >"$work/verify.log" 2>&1
}
stamped() { verifies "$@" && grep -q 'Timestamp Server Signature verification: ok' "$work/verify.log"; }

# The release's SHA256SUMS lists its signed zip and installer, with the sums
# they have.
sums_hold_release() {
    (cd "$release" && sha256sum -c SHA256SUMS) &&
        grep -qF "  $WDT_WINDOWS_SIGNED_ZIP" "$release/SHA256SUMS" &&
        grep -qF "  $WDT_WINDOWS_SIGNED_INSTALLER" "$release/SHA256SUMS"
}

# refused WHAT REASON ARGUMENT...: sign-windows.sh with ARGUMENT ends with 1,
# its last lines hold REASON (an extended regular expression), and it left
# no release folder.
refused() {
    local what=$1 reason=$2 status=0
    shift 2
    (cd "$folder" && "$sign_windows" "$@" --build "$WDT_BUILD_DIR" --into refused) >"$work/refused.log" 2>&1 ||
        status=$?
    check "refused $what: ended with 1 (status $status)" [ "$status" -eq 1 ]
    check "refused $what: its last lines say why ($(tail -n 1 "$work/refused.log"))" \
        grep -qE -e "$reason" <(tail -n 3 "$work/refused.log")
    check "refused $what: no release folder is left" not [ -e "$folder/refused" ]
}

case_sign() {
    source "$WDT_SOURCE_DIR/tests/windows/timestamp_authority.sh"
    fresh_folder "$folder"
    mkdir "$keys"
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$WDT_PRODUCT_NAME test signing" \
        -addext extendedKeyUsage=codeSigning -addext keyUsage=digitalSignature \
        -keyout "$keys/key.pem" -out "$keys/cert.pem" 2>/dev/null
    tsa_start "$folder/tsa" || fatal "no time-stamping authority"
    at_exit tsa_stop
    cat "$keys/cert.pem" "$tsa_ca" >"$keys/authorities.pem"

    echo "== signing that cannot succeed"
    refused "without a time-stamp choice" "--timestamp URL" keys/cert.pem keys/key.pem --ca keys/authorities.pem
    refused "with a certificate of an authority not named" "does not chain to the system's .*--ca FILE" \
        keys/cert.pem keys/key.pem --timestamp "$tsa_url"
    refused "with a time-stamping server that does not answer" "time-stamping server http://127.0.0.1:1 did not answer" \
        keys/cert.pem keys/key.pem --timestamp http://127.0.0.1:1 --ca keys/authorities.pem
    refused "with a time stamp of an authority not named" "time stamp .* does not chain .*--ca FILE" \
        keys/cert.pem keys/key.pem --timestamp "$tsa_url" --ca keys/cert.pem

    echo "== signing, from another folder with relative paths"
    mkdir "$folder/elsewhere"
    (cd "$folder/elsewhere" && "$sign_windows" ../keys/cert.pem ../keys/key.pem --timestamp "$tsa_url" \
        --ca ../keys/authorities.pem --build "$(realpath --relative-to=. "$WDT_BUILD_DIR")" --into ../release) ||
        fatal "sign-windows.sh failed"
    unzip -q "$release/$WDT_WINDOWS_SIGNED_ZIP" -d "$work/signed-zip"
    unzip -q "$WDT_PACKAGES_DIR/$WDT_WINDOWS_ZIP" -d "$work/unsigned-zip"
    for program in "$WDT_PROGRAM_FILE" "$WDT_LAUNCHER_FILE"; do
        check "the signed zip's $program verifies, with its time stamp" \
            stamped "$work/signed-zip/$WDT_WINDOWS_FOLDER_NAME/$program"
        check "the unsigned zip's $program does not verify" \
            not verifies "$work/unsigned-zip/$WDT_WINDOWS_FOLDER_NAME/$program"
    done
    check "the signed installer verifies, with its time stamp" stamped "$release/$WDT_WINDOWS_SIGNED_INSTALLER"
    check "the unsigned installer does not verify" not verifies "$WDT_PACKAGES_DIR/$WDT_WINDOWS_INSTALLER"
    cp "$work/signed-zip/$WDT_WINDOWS_FOLDER_NAME/$WDT_PROGRAM_FILE" "$work/altered.exe"
    # One byte of the program's code, well inside the signed part, changed.
    printf '\x5a' | dd of="$work/altered.exe" bs=1 seek=$(($(stat -c %s "$work/altered.exe") / 3)) conv=notrunc 2>/dev/null
    check "a signed program with one byte changed does not verify" not verifies "$work/altered.exe"
    for signature in "$WDT_PROGRAM_FILE" "$WDT_LAUNCHER_FILE" "$WDT_UNINSTALLER_FILE" "$WDT_WINDOWS_INSTALLER"; do
        check "the signature of $signature is in signatures/" [ -s "$release/signatures/$signature.sig" ]
    done
    check "SHA256SUMS holds the signed zip and installer" sums_hold_release

    echo "== after the certificate has ended"
    local ended later
    ended=$(date -d "$(openssl x509 -enddate -noout -in "$keys/cert.pem" | cut -d= -f2)" +%s)
    later=$((ended + 86400))
    check "the time-stamped installer verifies a day after the certificate ended" \
        stamped "$release/$WDT_WINDOWS_SIGNED_INSTALLER" -time "$later"
    osslsigncode sign -certs "$keys/cert.pem" -key "$keys/key.pem" -h sha256 \
        -in "$WDT_PACKAGES_DIR/$WDT_WINDOWS_INSTALLER" -out "$work/unstamped.exe" >/dev/null
    check "the same installer signed without a time stamp verifies now" verifies "$work/unstamped.exe"
    check "but not a day after the certificate ended" not verifies "$work/unstamped.exe" -time "$later"

    echo "== signing again into the release"
    local before status=0
    before=$(folder_sums "$release")
    (cd "$folder" && "$sign_windows" keys/cert.pem keys/key.pem --timestamp "$tsa_url" --ca keys/authorities.pem \
        --build "$WDT_BUILD_DIR" --into release) >"$work/again.log" 2>&1 || status=$?
    check "without --force: refused with 1 (status $status)" [ "$status" -eq 1 ]
    check "without --force: it says what the release holds ($(tail -n 1 "$work/again.log"))" \
        grep -q -e "already holds .*--force" <(tail -n 2 "$work/again.log")
    check "without --force: every file of the release is unchanged" \
        diff <(echo "$before") <(folder_sums "$release")
    (cd "$folder" && "$sign_windows" keys/cert.pem keys/key.pem --timestamp "$tsa_url" --ca keys/authorities.pem \
        --build "$WDT_BUILD_DIR" --into release --force) >"$work/force.log" 2>&1 || fatal "--force failed" "$(cat "$work/force.log")"
    check "with --force: the signed installer is a new one (a new signing time)" \
        not grep -qF "$(sha256sum <"$release/$WDT_WINDOWS_SIGNED_INSTALLER" | cut -d' ' -f1)" <(echo "$before")
    check "with --force: the new one verifies, with its time stamp" stamped "$release/$WDT_WINDOWS_SIGNED_INSTALLER"
    check "with --force: SHA256SUMS names the new files" sums_hold_release
}

case_attach() {
    local rebuilt="$WDT_REBUILT_SOURCE/build/windows-release" file
    [ -d "$release/signatures" ] || fatal "no signed release in $release"
    cp -r "$release/signatures" "$work/published"
    "$sign_windows" --attach "$work/published" --ca "$keys/authorities.pem" --build "$rebuilt" \
        --into "$work/attached" || fatal "sign-windows.sh --attach failed"
    for file in "$WDT_WINDOWS_SIGNED_ZIP" "$WDT_WINDOWS_SIGNED_INSTALLER"; do
        check "$file, rebuilt and with the signatures attached, is the signed one byte for byte" \
            cmp "$release/$file" "$work/attached/$file"
    done
}

case_install() {
    source "$WDT_SOURCE_DIR/tests/display.sh"
    source "$WDT_SOURCE_DIR/tests/windows/winelib.sh"
    source "$WDT_SOURCE_DIR/tests/windows/installlib.sh"
    SCREENSHOT_PREFIX=signed-install
    source "$WDT_SOURCE_DIR/tests/windows/programs.sh"
    [ -f "$release/$WDT_WINDOWS_SIGNED_INSTALLER" ] || fatal "no signed installer in $release"
    start_display
    use_prefix win32 signed-install
    local status=0 installed file
    "$WINE" "$release/$WDT_WINDOWS_SIGNED_INSTALLER" /S || status=$?
    wait_for_wine
    check "the signed installer installed silently with 0" [ "$status" -eq 0 ]
    read_entry || fatal "no Apps & features entry"
    installed=$(on_drive_c "${entry[InstallLocation]-}") || fatal "InstallLocation is not on drive C:"
    for file in "$WDT_PROGRAM_FILE" "$WDT_LAUNCHER_FILE" "$WDT_UNINSTALLER_FILE"; do
        check "the installed $file verifies, with its time stamp" stamped "$drive/$installed/$file"
    done
    check_run "$drive/$installed"
    run_quiet_uninstall
    check "the Apps & features entry is gone" no_entry
}

case ${1:-} in
    sign | attach | install) "case_$1" ;;
    *) fatal "usage: signing.sh sign|attach|install" ;;
esac
finish
