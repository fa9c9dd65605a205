#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Builds the call check (tests/callcheck) for 32-bit and 64-bit Windows,
# optimised as a release is, and runs it under wine against the software
# board (CMake presets windows-binding-32 and windows-binding-64, in
# build/windows-binding): every library function's arguments and outputs
# across the binding, a missing library, a library without one function,
# and a 64-bit build that finds only the 32-bit library.
#
#   scripts/test-windows-binding.sh
set -euo pipefail
source "$(dirname "$0")/usage.sh"
no_arguments "$@"
cd "$(dirname "$0")/.."

scripts/install-deps.sh cmake ninja-build g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine32:i386 wine64
for preset in windows-binding-32 windows-binding-64; do
    echo "== $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
echo "test-windows-binding: all passed"
