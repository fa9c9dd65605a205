#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Makes the wine prefix the tests of a Windows build run in, unless it is
# ready (scripts/windows/wine.sh says when that is).
#
#   wine_prefix.sh ARCH PREFIX      ARCH: win32 or win64
set -euo pipefail
source "$(dirname "$0")/../../scripts/usage.sh"
case ${1-} in
    -h | --help) usage; exit 0 ;;
    win32 | win64) (($# == 2)) || usage_error "give the architecture and the prefix" ;;
    *) usage_error "unknown architecture or option '${1-}'" ;;
esac
source "$(dirname "$0")/../../scripts/windows/wine.sh"
wine_use "$1" "$2"
echo "ok: the $1 wine prefix $2 is ready"
