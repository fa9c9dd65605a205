#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Lintian finds nothing in either package, at every level down to pedantic.
# The tags accepted on purpose are overridden in packaging/lintian/, each with
# its reason; an override that no longer matches shows as unused-override
# and fails here too.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
source "$WDT_SOURCE_DIR/tests/packaging/debs.sh"
find_debs

status=0
# Lintian warns on standard error when it runs as root; that is not a finding.
report=$(lintian --display-info --pedantic --fail-on error,warning,info,pedantic \
    "$program_deb" "$softboard_deb" 2>/dev/null) || status=$?
[ -z "$report" ] || printf '%s\n' "$report"
check "lintian ends with 0 on $(basename "$program_deb") and $(basename "$softboard_deb") (status $status)" \
    [ "$status" -eq 0 ]
check "lintian reports no tag" not grep -qE '^[EWIPXO]: ' <<<"$report"
finish
