# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Sourced by the Windows scripts: Debian's wine, to run the Windows build here.
#
#   wine_install ARCH        installs wine for ARCH (win32 or win64) when missing
#   wine_use ARCH FOLDER     installs it, makes a private wine prefix for ARCH in
#                            FOLDER (once: until a first program ran in it) and
#                            exports what runs programs in it:
#                            WINEPREFIX, WINEARCH, WINEDEBUG, WINEDLLOVERRIDES
#                            and WINE, the loader: "$WINE" program.exe
#   wine_end_session         ends every program still running in the prefix
#
# A program that crashes under wine's debugger may still exit 0, so the debugger
# is switched off: a crash then ends the program with a non-zero status. So is
# winemenubuilder, which would write menu entries and file types for the
# prefix's programs and shortcuts into the user's ~/.local/share.

wine_loader() {
    case "$1" in
        win32) echo /usr/lib/wine/wine ;;
        win64) echo /usr/lib/wine/wine64 ;;
        *) echo "wine: unknown architecture '$1' (win32 or win64)" >&2; return 1 ;;
    esac
}

wine_install() {
    local arch="$1" root
    wine_loader "$arch" >/dev/null || return 1
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    case "$arch" in
        win32) "$root/scripts/install-deps.sh" wine32:i386 ;;
        win64) "$root/scripts/install-deps.sh" wine64 ;;
    esac
}

# Ends whatever still runs in the prefix, and waits until it has: a wine
# session keeps its desktop on the display it was started with, and one left
# over from a check that was cut off would never end by itself.
wine_end_session() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    /usr/lib/wine/wineserver -w
}

# A prefix is ready once wine has started a program in it: only then does
# this mark go in. A prefix without it (its first start failed or was cut
# off) is made again; a folder without the other mark, not made here, is
# refused and left alone.
wine_prefix_made=.watchdog-tester-prefix
wine_prefix_ready=.watchdog-tester-ready

wine_make_prefix() {
    if [ -e "$WINEPREFIX" ] && [ -n "$(ls -A "$WINEPREFIX")" ] && [ ! -f "$WINEPREFIX/$wine_prefix_made" ]; then
        echo "wine: '$WINEPREFIX' exists and was not made by this script; nothing was changed" >&2
        return 1
    fi
    rm -rf "$WINEPREFIX" && mkdir -p "$WINEPREFIX" && : >"$WINEPREFIX/$wine_prefix_made" || return 1
    # Without the .NET runtime and the HTML engine, whose installers would
    # otherwise ask with a dialog that nobody answers, and without menu
    # entries on the machine.
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" "$WINE" wineboot --init || return 1
    # wineboot returns before the prefix is written out.
    /usr/lib/wine/wineserver -w || return 1
    # The first start of a program in the prefix must succeed.
    "$WINE" cmd /c exit 7
    local status=$?
    /usr/lib/wine/wineserver -w
    if [ "$status" -ne 7 ]; then
        echo "wine: a first program in the new prefix '$WINEPREFIX' ended with $status, not 7" >&2
        return 1
    fi
    : >"$WINEPREFIX/$wine_prefix_ready"
}

wine_use() {
    local arch="$1" folder="$2"
    wine_install "$arch" || return 1
    WINE="$(wine_loader "$arch")"
    export WINE WINEARCH="$arch" WINEPREFIX="$folder" WINEDEBUG=-all WINEDLLOVERRIDES=winedbg.exe,winemenubuilder.exe=d
    if [ ! -f "$WINEPREFIX/$wine_prefix_ready" ]; then
        echo "wine: making the $arch prefix $WINEPREFIX"
        wine_make_prefix || return 1
    fi
}
