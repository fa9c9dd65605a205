#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The release steps in order, as a maintainer runs them in a checkout, leave
# a signed release as it was. In the source built again by
# windows_reproducible (WDT_REBUILT_SOURCE, whose only Windows build is the
# one `scripts/build-windows.sh --release-only` makes), from a folder outside
# it, with relative paths:
#
# 1. build: that build is there;
# 2. sign: scripts/sign-windows.sh with the check's certificate and a
#    time-stamping authority of the check's own, and nothing else: it finds
#    the build by itself and writes into the checkout's releases/ folder;
# 3. build and package again: scripts/build-windows.sh --release-only;
#
# then every file of the release (signed zip and installer, signatures,
# SHA256SUMS, BUILD-INFO.txt) is byte for byte what the signing wrote.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/tests/windows/timestamp_authority.sh"
checkout=$WDT_REBUILT_SOURCE
keys="$WDT_CHECKS_DIR/signing/keys"
release="$checkout/releases/$WDT_WINDOWS_FOLDER_NAME"

[ -f "$keys/cert.pem" ] || fatal "no certificate from windows_signing in $keys"
[ -d "$checkout/build/windows-release" ] || fatal "no release build in $checkout from windows_reproducible"
check "the checkout has no Windows build but the release build" not [ -e "$checkout/build/windows" ]
# The checkout is windows_reproducible's, made afresh: a release in it is an
# earlier run's, which this check does not remove.
[ ! -e "$checkout/releases" ] || fatal "$checkout/releases is there already: run windows_reproducible first"
tsa_start "$work/tsa" || fatal "no time-stamping authority"
at_exit tsa_stop
mkdir "$work/maintainer"
cp "$keys/cert.pem" "$keys/key.pem" "$work/maintainer/"
cat "$keys/cert.pem" "$tsa_ca" >"$work/maintainer/authorities.pem"


echo "== 2. sign"
(cd "$work/maintainer" && "$checkout/scripts/sign-windows.sh" cert.pem key.pem --timestamp "$tsa_url" \
    --ca authorities.pem) || fatal "sign-windows.sh failed"
signed=$(folder_sums "$release")
echo "$signed"
for file in "$WDT_WINDOWS_SIGNED_ZIP" "$WDT_WINDOWS_SIGNED_INSTALLER" SHA256SUMS BUILD-INFO.txt \
    "signatures/$WDT_WINDOWS_INSTALLER.sig"; do
    check "the release in the checkout's releases/ folder holds $file" [ -s "$release/$file" ]
done

echo "== 3. build and package again"
(cd "$work/maintainer" && WDT_WINDOWS_QT_DIR=$WDT_QT_DIR "$checkout/scripts/build-windows.sh" --release-only) ||
    fatal "build-windows.sh --release-only failed"
check "every file of the release is unchanged, byte for byte" diff <(echo "$signed") <(folder_sums "$release")
finish
