#!/usr/bin/env bash
# Checks that every program and DLL in FOLDER needs nothing but what FOLDER
# holds and Windows' own DLLs: no compiler runtime (libstdc++, libgcc,
# libwinpthread), nothing from the build machine. Prints the imports of the
# programs.
#
#   imports.sh FOLDER
set -euo pipefail
folder=$1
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

imports_of() {
    "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -fu
}

failed=0
while IFS= read -r -d '' file; do
    name=${file#"$folder"/}
    imports=$(imports_of "$file")
    case $name in
        *.exe) echo "$name imports: $(echo $imports)" ;;
    esac
    for dll in $imports; do
        lower=${dll,,}
        # Qt's DLLs sit beside the program; plugins and the software board
        # find them there, the program's folder being searched first.
        if [ -f "$folder/$dll" ] || [[ " ${system_dlls[*]} " == *" $lower "* ]]; then
            continue
        fi
        echo "FAIL: $name imports $dll, which is neither in the folder nor part of Windows" >&2
        failed=1
    done
done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0 | sort -z)

# Windowed programs: no console window opens beside them.
for program in watchdog-tester.exe softboard/watchdog-tester-softboard.exe; do
    if ! grep -q '^Subsystem.*(Windows GUI)' <<<"$("$objdump" -p "$folder/$program")"; then
        echo "FAIL: $program is not a windowed program" >&2
        failed=1
    fi
done
exit "$failed"
