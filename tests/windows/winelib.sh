# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Sourced by the Windows checks, after checklib.sh: wine and its prefixes.
# The checks that run a Windows program source this and run "$WINE" PROGRAM.
#
#   use_build_prefix       the build's own prefix, which CTest names in
#                          WINEPREFIX (its test wine_prefix made it)
#   use_prefix ARCH NAME [again]
#                          a prefix of the check's own, WDT_WINE_PREFIXES/NAME,
#                          made afresh: a 32-bit Windows (ARCH win32) or a
#                          64-bit one (win64), where the 32-bit programs run
#                          as on 64-bit Windows (WoW64); with "again", the
#                          one an earlier check made, as it left it
#   end_wine               ends every program in the prefix, and waits
#   wait_for_wine          waits up to 120 s for every program in the prefix
#                          to end; a failed expectation otherwise
#   windows_path PATH      a Unix path as the prefix names it (drive Z:)
#   on_drive_c PATH        a Windows path on drive C:, relative to drive C:
#
# Both use_ functions export WINEPREFIX and the rest, end every program in
# the prefix when the check ends (start the X server first: they are drawn on
# it), and set
#   WINE          the loader of 32-bit programs: "$WINE" program.exe
#   WINE64        on 64-bit Windows, the loader of 64-bit programs (the
#                 64-bit reg sees both registry views)
#   drive         the prefix's drive C: (a Unix path)
#   system_dlls   where a 32-bit DLL of the system lies, relative to drive C:
#                 (windows/system32; windows/syswow64 on 64-bit Windows)
# A crash under wine's debugger may end a program with 0, so the debugger is
# off: a crash then ends it with a non-zero status.

source "$WDT_SOURCE_DIR/scripts/windows/wine.sh"

wine_settings() {
    # An empty WINEPATH would put the working folder on the DLL search.
    unset WINEPATH
    drive="$WINEPREFIX/drive_c"
    WINE64=""
    system_dlls=windows/system32
    if [ "$WINEARCH" = win64 ]; then
        WINE64=$WINE
        WINE=$(wine_loader win32)
        system_dlls=windows/syswow64
    fi
    export WINE
}

use_build_prefix() {
    : "${WINEPREFIX:?CTest names the wine prefix of the build in WINEPREFIX}"
    WINE=$(wine_loader "${WINEARCH:?}")
    wine_settings
    at_exit end_wine
}

use_prefix() {
    local arch=$1 prefix="${WDT_WINE_PREFIXES:?}/$2" again=${3:-}
    if [ -n "$again" ] && ! [ -f "$prefix/$wine_prefix_ready" ]; then
        fatal "no $arch prefix $prefix from the check before"
    fi
    # One left by an earlier run (marked as made by wine.sh): whatever still
    # runs in it ends, and it is made again.
    if [ -z "$again" ] && [ -f "$prefix/$wine_prefix_made" ]; then
        (export WINEPREFIX="$prefix" && wine_end_session)
        rm -f "$prefix/$wine_prefix_ready"
    fi
    # The 32-bit loader runs the programs in a 64-bit prefix too.
    [ "$arch" = win32 ] || wine_install win32 || fatal "cannot install 32-bit wine"
    wine_use "$arch" "$prefix" || fatal "cannot make the $arch wine prefix $prefix"
    wine_settings
    at_exit end_wine
}

end_wine() { wine_end_session; }

wait_for_wine() {
    timeout 120 /usr/lib/wine/wineserver -w || fail "programs in the prefix still run after 120 s"
}

windows_path() { echo "Z:$1" | tr / '\\'; }

on_drive_c() {
    if [[ "$1" =~ ^[Cc]:\\(.*[^\\])$ ]]; then
        echo "${BASH_REMATCH[1]//\\//}"
    else
        echo "not a folder on drive C: '$1'" >&2
        return 1
    fi
}
