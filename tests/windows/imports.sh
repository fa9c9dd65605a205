#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Every program and DLL of the unzipped folder (WDT_FOLDER) needs nothing but
# what the folder holds and Windows' own DLLs: no compiler runtime
# (libstdc++, libgcc, libwinpthread), nothing from the build machine; and
# both programs are windowed, so that no console window opens beside them.
set -euo pipefail
source "$(dirname "$0")/../checklib.sh"
objdump=i686-w64-mingw32-objdump

# The DLLs of Windows itself that the program, the launcher, the software
# board and Qt import (Windows 10 and later). A DLL that appears here anew
# must be part of every Windows the program is for.
system_dlls=(
    advapi32.dll authz.dll comdlg32.dll d3d9.dll d3d11.dll dwmapi.dll dwrite.dll dxgi.dll gdi32.dll
    imm32.dll kernel32.dll mpr.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll shcore.dll shell32.dll
    shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll ws2_32.dll wtsapi32.dll
    api-ms-win-core-synch-l1-2-0.dll api-ms-win-core-winrt-l1-1-0.dll api-ms-win-core-winrt-string-l1-1-0.dll
)

# The DLLs FILE imports that are neither in the folder nor part of Windows.
# Qt's DLLs sit beside the program; plugins and the software board find them
# there, the program's folder being searched first.
foreign_imports() {
    local dll
    for dll in $("$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -fu); do
        [ -f "$WDT_FOLDER/$dll" ] || [[ " ${system_dlls[*]} " == *" ${dll,,} "* ]] || echo "$dll"
    done
}

while IFS= read -r -d '' file; do
    name=${file#"$WDT_FOLDER"/}
    foreign=$(foreign_imports "$file")
    check "$name imports only Windows' DLLs and the folder's${foreign:+; not: ${foreign//$'\n'/ }}" [ -z "$foreign" ]
done < <(find "$WDT_FOLDER" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0 | sort -z)

for program in "$WDT_PROGRAM_FILE" "$WDT_LAUNCHER_FILE"; do
    check "$program is a windowed program" grep -q '^Subsystem.*(Windows GUI)' <("$objdump" -p "$WDT_FOLDER/$program")
done
finish
