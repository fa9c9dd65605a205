#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Signs a Windows release, or makes it again from published signatures, into
# a release folder of its own, which no build and no test writes into:
#
#   releases/<package>-<version>-win32/   (in the checkout; or --into DIR)
#     <...>-win32-signed.zip          both programs signed
#     <...>-win32-setup-signed.exe    the installer signed, and the programs
#                                     and the uninstaller in it
#     signatures/                     the detached signatures (DER)
#     SHA256SUMS                      the checksums of the zip and installer
#     BUILD-INFO.txt                  the commit and the tools they came from
#
#   scripts/sign-windows.sh CERT KEY --timestamp URL [options]
#   scripts/sign-windows.sh CERT KEY --no-timestamp [options]
#       signs with the PEM certificate CERT (and the intermediate certificates
#       after it) and the key KEY: SHA-256 Authenticode (osslsigncode), each
#       signature countersigned by the time-stamping server (RFC 3161) at URL,
#       so that it still verifies after the certificate has ended. Signing
#       without a time stamp must be asked for.
#   scripts/sign-windows.sh --attach SIGNATURES [options]
#       puts the detached signatures in the folder SIGNATURES onto the
#       unsigned build: the same unsigned files give, byte for byte, the
#       signed files of the signing that made them.
#
#   --ca FILE    the certificate authorities (PEM) that the signatures and
#                their time stamps must chain to; the system's by default.
#                A certificate of one's own, or a test's, needs its authority
#                named here.
#   --build DIR  the Windows build to sign; by default whichever of
#                build/windows (scripts/build-windows.sh) and
#                build/windows-release (--release-only) exists
#   --into DIR   the release folder
#   --force      replaces signed files and signatures of the same names that
#                the release folder already holds (it refuses otherwise)
#
# Relative paths are read from the folder the script is started in. The
# signing happens in a folder of its own inside the release folder; only when
# every file is signed and checked do the files move into the release folder,
# SHA256SUMS last. A signing that fails leaves nothing behind but what the
# folder held before.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/usage.sh"

fail() {
    echo "sign-windows: $*" >&2
    exit 1
}
# An existing file or folder named on the command line, as a full path.
existing() {
    [ -e "$1" ] || fail "no such file or folder: $1"
    realpath "$1"
}

# Every option is read before any file it names is looked at: the options
# with a value into $given, the certificate and the key into $files.
declare -A given=()
files=()
stamp_choice="" force=no
while (($#)); do
    case $1 in
        -h | --help) usage; exit 0 ;;
        --attach | --timestamp | --ca | --build | --into)
            [ $# -ge 2 ] || usage_error "$1 needs a value"
            given[$1]=$2
            shift 2
            ;;
        --no-timestamp) stamp_choice=no; shift ;;
        --force) force=yes; shift ;;
        -*) usage_error "unknown option $1" ;;
        *) files+=("$1"); shift ;;
    esac
done
[ -z "${given[--timestamp]+given}" ] || stamp_choice=yes
cert="" key="" attach="" authorities="" build="" into=""
timestamp=${given[--timestamp]-}
if [ -n "${given[--attach]+given}" ]; then
    ((${#files[@]} == 0)) || usage_error "--attach takes no certificate or key: ${files[*]}"
    [ -z "$stamp_choice" ] || usage_error "--attach keeps the time stamps of the signatures it attaches"
    attach=$(existing "${given[--attach]}")
    [ -d "$attach" ] || fail "--attach needs the folder of the signatures: ${given[--attach]}"
else
    ((${#files[@]} == 2)) || usage_error "give the certificate and the key, or --attach SIGNATURES"
    cert=$(existing "${files[0]}")
    key=$(existing "${files[1]}")
fi
[ -z "${given[--ca]+given}" ] || authorities=$(existing "${given[--ca]}")
[ -z "${given[--build]+given}" ] || build=$(existing "${given[--build]}")
[ -z "${given[--into]+given}" ] || into=$(realpath -m "${given[--into]}")
if [ -z "$attach" ] && [ -z "$stamp_choice" ]; then
    fail "a signature without a time stamp stops verifying when the certificate ends: give the" \
        "time-stamping server of the certificate's vendor with --timestamp URL (or --no-timestamp for a" \
        "signature that may expire)"
fi

if [ -z "$build" ]; then
    found=()
    for candidate in build/windows build/windows-release; do
        [ -f "$root/$candidate/CPackConfig.cmake" ] && found+=("$candidate")
    done
    case ${#found[@]} in
        0) fail "no Windows build in $root/build/windows or $root/build/windows-release: run" \
            "scripts/build-windows.sh (or with --release-only) first, or name a build with --build DIR" ;;
        1) build="$root/${found[0]}" ;;
        *) fail "both $root/build/windows and $root/build/windows-release hold a Windows build: name the" \
            "one to sign with --build DIR" ;;
    esac
fi
[ -f "$build/CPackConfig.cmake" ] && [ -f "$build/facts.sh" ] ||
    fail "$build is not a configured Windows build (no CPackConfig.cmake and facts.sh)"
# shellcheck source=/dev/null # written by CMake (cmake/facts.cmake)
source "$build/facts.sh"
: "${WDT_WINDOWS_FOLDER_NAME:?}" "${WDT_WINDOWS_SIGNED_ZIP:?}" "${WDT_WINDOWS_SIGNED_INSTALLER:?}" "${WDT_BUILT_PROGRAM:?}"
[ -n "$into" ] || into="$root/releases/$WDT_WINDOWS_FOLDER_NAME"

"$root/scripts/install-deps.sh" osslsigncode openssl >&2

# What the release folder receives; none of it is replaced unless asked.
release_files=("$WDT_WINDOWS_SIGNED_ZIP" "$WDT_WINDOWS_SIGNED_INSTALLER" BUILD-INFO.txt SHA256SUMS signatures)
if [ "$force" = no ]; then
    present=()
    for file in "${release_files[@]}"; do
        [ ! -e "$into/$file" ] || present+=("$file")
    done
    ((${#present[@]} == 0)) || fail "$into already holds ${present[*]}: nothing was changed. Publish or" \
        "move them first, name another folder with --into, or replace them with --force"
fi

# The authorities as osslsigncode takes them, for signatures and time stamps.
if [ -n "$authorities" ]; then
    trusted=(-CAfile "$authorities" -TSA-CAfile "$authorities")
    trust_name="the certificate authorities in $authorities"
else
    trusted=()
    trust_name="the system's certificate authorities"
fi

# The topmost folder this run makes: a failed run takes back what it made.
made=""
folder=$into
while [ ! -e "$folder" ]; do
    made=$folder
    folder=$(dirname "$folder")
done
mkdir -p "$into"
work=$(mktemp -d "$into/.signing.XXXXXX")
cleanup() {
    rm -rf "$work"
    local folder=$into
    while [ -n "$made" ] && rmdir "$folder" 2>/dev/null && [ "$folder" != "$made" ]; do
        folder=$(dirname "$folder")
    done
}
trap cleanup EXIT

if [ -z "$attach" ]; then
    # Before anything is signed: the key is the certificate's, the
    # certificate chains to the authorities, and the time-stamping server
    # answers with a stamp that chains to them too.
    [ "$(openssl x509 -in "$cert" -noout -pubkey 2>/dev/null)" = "$(openssl pkey -in "$key" -pubout 2>/dev/null)" ] ||
        fail "the key $key is not the key of the certificate $cert (or one of them is not PEM): nothing was signed"
    chain=(-CAfile "${authorities:-/etc/ssl/certs/ca-certificates.crt}")
    if ! verdict=$(openssl verify "${chain[@]}" -untrusted "$cert" "$cert" 2>&1); then
        fail "the certificate $cert does not chain to $trust_name ($(tail -n 2 <<<"$verdict" | tr '\n' ' '))." \
            "Name the authority that issued it with --ca FILE: nothing was signed"
    fi
    probe="$work/probe.exe"
    cp "$WDT_BUILT_PROGRAM" "$probe"
    stamp=()
    [ -z "$timestamp" ] || stamp=(-ts "$timestamp")
    if ! osslsigncode sign -certs "$cert" -key "$key" -h sha256 "${stamp[@]}" -in "$probe" -out "$probe.signed" \
        >"$work/probe.log" 2>&1; then
        if [ -n "$timestamp" ] && grep -q 'timestamping failed\|HTTP failure' "$work/probe.log"; then
            fail "the time-stamping server $timestamp did not answer with a time stamp" \
                "($(grep -m1 'HTTP failure\|error' "$work/probe.log")): nothing was signed"
        fi
        cat "$work/probe.log" >&2
        fail "osslsigncode could not sign with $cert and $key (above): nothing was signed"
    fi
    # A time stamp that does not verify leaves the signature verifying, as
    # of now, as one without a stamp: osslsigncode's report tells.
    verified=yes
    osslsigncode verify "${trusted[@]}" -in "$probe.signed" >"$work/probe.log" 2>&1 || verified=no
    if [ -n "$timestamp" ] && ! grep -q 'Timestamp Server Signature verification: ok' "$work/probe.log"; then
        fail "the time stamp of $timestamp does not chain to $trust_name: name its authority with --ca FILE" \
            "(a PEM file may hold several): nothing was signed"
    fi
    if [ "$verified" = no ]; then
        cat "$work/probe.log" >&2
        fail "a signature made with $cert does not verify against $trust_name (above): nothing was signed"
    fi
fi

signatures="$work/signatures"
if [ -n "$attach" ]; then
    cp -r "$attach" "$signatures"
else
    mkdir "$signatures"
fi
echo "sign-windows: ${attach:+attaching the signatures in $attach to}${cert:+signing} the build in $build"
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/packages" \
    -D "CPACK_WDT_SIGNATURES=$signatures" -D "CPACK_WDT_SIGN_CERT=$cert" -D "CPACK_WDT_SIGN_KEY=$key" \
    -D "CPACK_WDT_SIGN_TIMESTAMP=$timestamp" -D "CPACK_WDT_SIGN_CAFILE=$authorities" >"$work/cpack.log" 2>&1; then
    # The signing step's own report, without CPack's lines around it.
    sed -n '/osslsigncode failed\|No signature .* to attach/,/^CPack Error\|^Call Stack/p' "$work/cpack.log" |
        grep -v '^CPack Error\|^Call Stack\|^$' | tail -n 25 >&2 || true
    if grep -q 'certificate verify error\|unable to get local issuer\|self-signed certificate' "$work/cpack.log"; then
        fail "a signature does not chain to $trust_name: name the authority that issued the certificate" \
            "(and the time-stamping server's) with --ca FILE. Nothing was written to $into"
    fi
    fail "cpack failed (its log, above; all of it was in $work/cpack.log). Nothing was written to $into"
fi

# Every signed file as it will be published: the signatures verify, with
# their time stamps when asked for.
for file in "$WDT_WINDOWS_SIGNED_ZIP" "$WDT_WINDOWS_SIGNED_INSTALLER" SHA256SUMS BUILD-INFO.txt; do
    [ -s "$work/packages/$file" ] || fail "cpack made no $file. Nothing was written to $into"
done
if ! osslsigncode verify "${trusted[@]}" -in "$work/packages/$WDT_WINDOWS_SIGNED_INSTALLER" >"$work/verify.log" 2>&1; then
    cat "$work/verify.log" >&2
    fail "the signed installer does not verify against $trust_name. Nothing was written to $into"
fi
if [ -n "$timestamp" ] && ! grep -q 'Timestamp Server Signature verification: ok' "$work/verify.log"; then
    cat "$work/verify.log" >&2
    fail "the signed installer carries no time stamp that verifies. Nothing was written to $into"
fi

# Into the release folder: signatures, packages, SHA256SUMS last.
mkdir -p "$into/signatures"
(cd "$signatures" && find . -type f -name '*.sig' -printf '%P\n') | while IFS= read -r signature; do
    mkdir -p "$(dirname "$into/signatures/$signature")"
    mv -f "$signatures/$signature" "$into/signatures/$signature"
done
for file in "$WDT_WINDOWS_SIGNED_ZIP" "$WDT_WINDOWS_SIGNED_INSTALLER" BUILD-INFO.txt SHA256SUMS; do
    mv -f "$work/packages/$file" "$into/$file"
done
made=""
echo "sign-windows: the release is in $into:"
(cd "$into" && ls -1 "$WDT_WINDOWS_SIGNED_ZIP" "$WDT_WINDOWS_SIGNED_INSTALLER" BUILD-INFO.txt SHA256SUMS &&
    find signatures -type f | LC_ALL=C sort)
