#!/bin/sh
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Stands in for the program behind the launcher under test: prints the
# library search path it was started with, then each argument on a line.
printf 'LD_LIBRARY_PATH=%s\n' "${LD_LIBRARY_PATH-(unset)}"
for argument in "$@"; do
    printf 'argument=%s\n' "$argument"
done
