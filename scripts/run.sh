#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Builds the tester and opens it on the software board (the program's
# --softboard: the software board built beside it, and no other library). To
# use the board maker's own library instead, put the folder that holds it
# first on LD_LIBRARY_PATH and start build/release/bin/watchdog-tester
# without --softboard.
#
#   scripts/run.sh
set -euo pipefail
source "$(dirname "$0")/usage.sh"
no_arguments "$@"
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to open the window on: set DISPLAY, or run this under xvfb-run." >&2
    exit 1
fi
exec build/release/bin/watchdog-tester --softboard
