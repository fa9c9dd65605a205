#!/usr/bin/env bash
# Signs a Windows release, or rebuilds its signed files from published
# signatures. Runs cpack again on the last Windows build (build/windows, or
# the folder --build names) with signing on (packaging/windows/
# windows_signing.cmake), and writes into that build's packages/ folder,
# beside the unsigned files (or into the folder --into names):
#
#   watchdog-tester-<version>-win32-signed.zip          both programs signed
#   watchdog-tester-<version>-win32-setup-signed.exe    the installer signed,
#                                                       and the programs and
#                                                       the uninstaller in it
#   signatures/                                          the detached
#                                                       signatures (DER), to
#                                                       publish with a release
#
#   scripts/sign-windows.sh CERT KEY [--timestamp URL] [--ca FILE] [--build DIR] [--into DIR]
#       signs with the PEM certificate CERT and key KEY (SHA-256 Authenticode,
#       osslsigncode); with --timestamp, a time-stamping server (RFC 3161)
#       countersigns; none by default
#   scripts/sign-windows.sh --attach SIGNATURES [--ca FILE] [--build DIR] [--into DIR]
#       puts the detached signatures in SIGNATURES onto the unsigned build:
#       the same unsigned files give, byte for byte, the signed files that
#       the signing made
#
# Every signature attached (the signing attaches a file's signature to the
# next package that holds the file) is checked against the certificate
# authorities in FILE, PEM (--ca; the system's by default): a certificate
# that chains to none of them, such as a test's own, needs its authority
# named.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/sign-windows.sh CERT KEY [--timestamp URL] [--ca FILE] [--build DIR] [--into DIR]" >&2
    echo "       scripts/sign-windows.sh --attach SIGNATURES [--ca FILE] [--build DIR] [--into DIR]" >&2
    exit 2
}

cert="" key="" timestamp="" attach="" authorities="" build=build/windows packages=""
if [ "${1:-}" = --attach ]; then
    [ $# -ge 2 ] || usage
    attach=$(realpath "$2")
    shift 2
else
    [ $# -ge 2 ] || usage
    cert=$(realpath "$1")
    key=$(realpath "$2")
    shift 2
fi
while (($#)); do
    case $1 in
        --timestamp) [ -z "$attach" ] && [ $# -ge 2 ] || usage; timestamp=$2; shift 2 ;;
        --ca) [ $# -ge 2 ] || usage; authorities=$(realpath "$2"); shift 2 ;;
        --build) [ $# -ge 2 ] || usage; build=$2; shift 2 ;;
        --into) [ $# -ge 2 ] || usage; packages=$(realpath -m "$2"); shift 2 ;;
        *) usage ;;
    esac
done
[ -f "$build/CPackConfig.cmake" ] || { echo "sign-windows: no Windows build in $build" >&2; exit 1; }
build=$(realpath "$build")
[ -n "$packages" ] || packages="$build/packages"
mkdir -p "$packages"

scripts/install-deps.sh osslsigncode
if [ -n "$attach" ]; then
    [ -d "$attach" ] || { echo "sign-windows: no folder of signatures $attach" >&2; exit 1; }
    signatures=$attach
else
    [ -f "$cert" ] && [ -f "$key" ] || { echo "sign-windows: CERT and KEY must be files" >&2; exit 1; }
    # This script's own folder: the signatures of the last signing go.
    signatures="$packages/signatures"
    rm -f "$signatures"/*.sig "$signatures"/softboard/*.sig
    mkdir -p "$signatures"
fi
cpack --config "$build/CPackConfig.cmake" -B "$packages" \
    -D "CPACK_WDT_SIGNATURES=$signatures" -D "CPACK_WDT_SIGN_CERT=$cert" -D "CPACK_WDT_SIGN_KEY=$key" \
    -D "CPACK_WDT_SIGN_TIMESTAMP=$timestamp" -D "CPACK_WDT_SIGN_CAFILE=$authorities" >/dev/null
echo "sign-windows: in $packages:"
grep -e '-signed\.' "$packages/SHA256SUMS"
[ -n "$attach" ] || echo "sign-windows: the signatures are in $signatures"
