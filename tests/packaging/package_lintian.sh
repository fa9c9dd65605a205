#!/usr/bin/env bash
# Lintian finds nothing in either package, at every level down to pedantic.
# The tags accepted on purpose are overridden in packaging/lintian/, each with
# its reason; an override that no longer matches shows as unused-override
# and fails here too.
#
#   package_lintian.sh PACKAGES_DIR
set -euo pipefail
packages=$1
source "$(dirname "$0")/debs.sh"

debs=("$(deb_of "$packages" watchdog-tester)" "$(deb_of "$packages" watchdog-tester-softboard)")
status=0
# Lintian warns on standard error when it runs as root; that is not a finding.
report=$(lintian --display-info --pedantic --fail-on error,warning,info,pedantic "${debs[@]}" 2>/dev/null) || status=$?
if ((status != 0)) || grep -qE '^[EWIPXO]: ' <<<"$report"; then
    echo "FAIL: lintian (status $status):" >&2
    echo "$report" >&2
    exit 1
fi
echo "ok: lintian finds nothing in ${debs[*]##*/}"
