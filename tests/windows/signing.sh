#!/usr/bin/env bash
# A signed release, with a certificate made for this check (self-signed, for
# code signing, its own authority):
#
# 1. scripts/sign-windows.sh signs the Windows build in BUILD_DIR (into a
#    folder of this check's, so the build's packages stay unsigned): the signed
#    zip's two programs, the signed installer, and the programs and the
#    uninstaller inside it pass `osslsigncode verify` against the
#    certificate; an unsigned program and a signed one with a byte changed
#    fail it.
# 2. scripts/sign-windows.sh --attach puts the signatures it wrote onto
#    REBUILT_DIR, the same source built elsewhere (windows_reproducible's
#    build): the signed zip and installer are byte for byte the same.
# 3. The signed installer installs silently under wine, in a prefix of its
#    own (PREFIX), its installed programs and uninstaller carry the
#    signature, the program makes a complete run through the Start-menu
#    shortcut's launcher (program.sh), and it uninstalls silently.
#
#   signing.sh BUILD_DIR REBUILT_DIR SCREENSHOT_DIR SHELL_QUERY PREFIX
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
if [ $# -ne 5 ]; then
    echo "usage: $0 BUILD_DIR REBUILT_DIR SCREENSHOT_DIR SHELL_QUERY PREFIX" >&2
    exit 2
fi
build="$(realpath "$1")"
rebuilt="$(realpath "$2")"
mkdir -p "$3"
screenshots="$(cd "$3" && pwd)"
shell_query="$(realpath "$4")"
prefix="$(realpath -m "$5")"

source "$root/tests/windows/installer_helpers.sh"
name="$package-${WDT_VERSION:?}-win32"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== a certificate for this check"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$product test signing" \
    -addext extendedKeyUsage=codeSigning -addext keyUsage=digitalSignature \
    -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null

# verifies FILE: osslsigncode's verdict against the certificate.
verifies() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1; }

echo "== 1. signing"
# Into folders of this check's own: the build's packages stay as they are.
packages="$work/signed"
"$root/scripts/sign-windows.sh" "$work/cert.pem" "$work/key.pem" --ca "$work/cert.pem" --build "$build" \
    --into "$packages"
signed_zip="$packages/$name-signed.zip"
signed_installer="$packages/$name-setup-signed.exe"
unzip -q "$signed_zip" -d "$work/signed-zip"
unzip -q "$build/packages/$name.zip" -d "$work/unsigned-zip"
for program in "$package.exe" "softboard/$package-softboard.exe"; do
    check "the signed zip's $program verifies" verifies "$work/signed-zip/$name/$program"
    check "the unsigned zip's $program does not" not verifies "$work/unsigned-zip/$name/$program"
done
check "the signed installer verifies" verifies "$signed_installer"
check "the unsigned installer does not" not verifies "$build/packages/$name-setup.exe"
cp "$work/signed-zip/$name/$package.exe" "$work/altered.exe"
# One byte of the program's code, well inside the signed part, changed.
size=$(stat -c %s "$work/altered.exe")
printf '\x5a' | dd of="$work/altered.exe" bs=1 seek=$((size / 3)) conv=notrunc 2>/dev/null
check "a signed program with one byte changed does not verify" not verifies "$work/altered.exe"
for signature in "$package.exe" "softboard/$package-softboard.exe" uninstall.exe "$name-setup.exe"; do
    check "the signature of $signature is published in signatures/" [ -s "$packages/signatures/$signature.sig" ]
done

echo "== 2. the signatures attached to the same source built elsewhere"
cp -r "$packages/signatures" "$work/published"
"$root/scripts/sign-windows.sh" --attach "$work/published" --ca "$work/cert.pem" --build "$rebuilt" \
    --into "$work/attached"
for file in "$name-signed.zip" "$name-setup-signed.exe"; do
    check "$file, rebuilt and with the signatures attached, is the signed one byte for byte" \
        cmp -s "$packages/$file" "$work/attached/$file"
done

echo "== 3. the signed installer, installed and used"
fresh_prefix "$prefix"
start_xserver "$work"
trap 'kill "$xserver_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
read_shell_folders
status=0
"$WINE" "$signed_installer" /S || status=$?
wait_for_wine
check "the signed installer installed silently with 0" [ "$status" -eq 0 ]
read_entry || fail "no Apps & features entry"
installed=$(on_drive_c "${entry[InstallLocation]-}") || installed="(not on drive C:)"
for file in "$package.exe" "softboard/$package-softboard.exe" uninstall.exe; do
    check "the installed $file verifies" verifies "$drive/$installed/$file"
done
launcher=$(shortcut_of "${folders[common-programs]}/$product (Software Board).lnk" | sed -n 's/^target=//p') || true
launcher_unix=$(on_drive_c "$launcher") || launcher_unix=""
wait_for_wine
check "a complete run through the shortcut's $launcher" \
    "$root/tests/windows/program.sh" "$drive/$(dirname "$(dirname "$launcher_unix")")" "$screenshots" run
wait_for_wine
run_quiet_uninstall || true
check "the Apps & features entry is gone" no_entry

if [ "$failures" -ne 0 ]; then
    echo "signing.sh: $failures checks FAILED"
    exit 1
fi
echo "signing.sh: all checks passed"
