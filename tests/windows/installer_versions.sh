#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Two installers for the upgrade checks (installer_upgrade.sh), made by cpack
# from this build into WDT_CHECKS_DIR/installer-versions: versions 2.0 and
# 2.1, alike but for the version and one extra file that 2.0 ships,
# extra-in-2.0.txt; and the folder 2.1 installs, as cpack staged it.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
folder="$WDT_CHECKS_DIR/installer-versions"
fresh_folder "$folder"

mkdir "$work/extra"
echo "a file only version 2.0 ships" >"$work/extra/extra-in-2.0.txt"
cpack --config "$WDT_BUILD_DIR/CPackConfig.cmake" -G NSIS -B "$folder/2.0" -D CPACK_PACKAGE_VERSION=2.0 \
    -D "CPACK_INSTALLED_DIRECTORIES=$work/extra;." >/dev/null || fatal "cpack made no installer 2.0"
cpack --config "$WDT_BUILD_DIR/CPackConfig.cmake" -G NSIS -B "$folder/2.1" -D CPACK_PACKAGE_VERSION=2.1 \
    >/dev/null || fatal "cpack made no installer 2.1"
for version in 2.0 2.1; do
    installer=$(find "$folder/$version" -maxdepth 1 -name '*.exe')
    check "installer $version: $(basename "$installer")" [ -f "$installer" ]
done
staged=$(find "$folder/2.1/_CPack_Packages" -maxdepth 3 -type d -name "*-2.1*" | head -n1)
check "the folder 2.1 installs is staged ($staged)" [ -d "$staged" ]
finish
