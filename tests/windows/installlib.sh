# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Sourced by the installer checks, after checklib.sh and winelib.sh: what
# they need to look at an install in a wine prefix.
#
#   read_shell_folders     the shell's folders, relative to drive C:, in the
#                          array folders (common-programs, common-desktop,
#                          user-desktop, program-files, ...); Program Files
#                          as the shell names it in program_files_windows
#   snapshot               everything on drive C: but the temporary folders,
#                          one "TYPE PATH" a line, sorted
#   desktop_shortcuts      the shortcuts on both desktops
#   installed_set BASE     the "TYPE PATH" lines an install of WDT_FOLDER
#                          into BASE (relative to drive C:) makes, without
#                          the shortcuts
#   read_entry             the Apps & features entry into the array entry
#                          (name -> value; a DWORD as a number); fails when
#                          there is none
#   entry_differences      what differs between entry and expected_entry
#   product_entries        how many Apps & features entries are the
#                          product's, over both registry views on 64-bit
#                          Windows
#   shortcut_of LNK        "target=", "arguments=" and "folder=" lines: what
#                          the shortcut LNK (relative to drive C:) starts
#   window_text TITLE      what the visible window TITLE (an installer's page
#                          or message box) shows, on one line
#   run_quiet_uninstall    runs the entry's QuietUninstallString as Windows
#                          would, and waits for every program it starts
#   same_files FOLDER BASE  the files of FOLDER that differ from those under
#                          BASE (relative to drive C:), one a line
#   save_state NAME TEXT, load_state NAME
#                          a text kept in the prefix for the next check of
#                          the same install (CTest fixtures); load_state
#                          fails when there is none

declare -A folders
read_shell_folders() {
    local shell_folders name path
    shell_folders=$("$WINE" "$WDT_SHELL_QUERY" folders | tr -d '\r') || fatal "the shell does not name its folders"
    while IFS='=' read -r name path; do
        folders[$name]=$(on_drive_c "$path")
    done <<<"$shell_folders"
    program_files_windows=$(sed -n 's/^program-files=//p' <<<"$shell_folders")
}

snapshot() {
    (cd "$drive" && find . -mindepth 1 \( -path './users/*/Temp' -o -path ./windows/temp \) -prune -o \
        -printf '%y %P\n' | LC_ALL=C sort)
}

desktop_shortcuts() {
    # The user's desktop is, under wine, a link to a folder outside the
    # prefix, which snapshot does not follow.
    { find "$drive/${folders[common-desktop]}/" "$drive/${folders[user-desktop]}/" -maxdepth 1 -iname '*.lnk' ||
        true; } | LC_ALL=C sort
}

installed_set() {
    local base=$1
    {
        echo "d $base"
        echo "f $base/$WDT_UNINSTALLER_FILE"
        (cd "$WDT_FOLDER" && find . -mindepth 1 -printf "%y $base/%P\n")
    } | LC_ALL=C sort
}

uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
declare -A entry
read_entry() {
    local output line
    entry=()
    output=$("$WINE" reg query "$uninstall_key\\$WDT_APP_ID" 2>/dev/null | tr -d '\r') || return 1
    while IFS= read -r line; do
        if [[ "$line" =~ ^\ {4}([^ ]+)\ {4}(REG_[A-Z_]+)\ {4}(.*)$ ]]; then
            if [ "${BASH_REMATCH[2]}" = REG_DWORD ]; then
                entry[${BASH_REMATCH[1]}]=$((BASH_REMATCH[3]))
            else
                entry[${BASH_REMATCH[1]}]=${BASH_REMATCH[3]}
            fi
        fi
    done <<<"$output"
}
no_entry() { ! read_entry; }

declare -A expected_entry
entry_differences() {
    local name
    for name in "${!expected_entry[@]}"; do
        [ "${entry[$name]-<missing>}" = "${expected_entry[$name]}" ] ||
            echo "$name: '${entry[$name]-<missing>}', expected '${expected_entry[$name]}'"
    done
    for name in "${!entry[@]}"; do
        [ -n "${expected_entry[$name]+set}" ] || echo "$name: '${entry[$name]}', not expected"
    done
}

product_entries() {
    local views=("$uninstall_key") reg=("$WINE" reg)
    if [ -n "$WINE64" ]; then
        # The 64-bit reg sees both views; the 32-bit one sees only its own.
        reg=("$WINE64" reg)
        views+=("HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall")
    fi
    local view
    for view in "${views[@]}"; do
        "${reg[@]}" query "$view" /s 2>/dev/null | tr -d '\r' || true
    done | grep -c -x " *DisplayName *REG_SZ *$WDT_PRODUCT_NAME" || true
}

shortcut_of() {
    "$WINE" "$WDT_SHELL_QUERY" shortcut "C:\\${1//\//\\}" | tr -d '\r'
}

window_text() {
    "$WINE" "$WDT_SHELL_QUERY" window-text "$1" 2>&1 | tr -s ' \t\r\n' ' '
}

run_quiet_uninstall() {
    local command="${entry[QuietUninstallString]-}"
    if ! [[ "$command" =~ ^\"([^\"]+)\"(.*)$ ]]; then
        fail "QuietUninstallString '$command' is a quoted program with arguments"
        return
    fi
    local status=0
    # shellcheck disable=SC2086 # the arguments as the command line splits them
    "$WINE" "${BASH_REMATCH[1]}" ${BASH_REMATCH[2]} || status=$?
    # It copies itself to the temporary folder, starts the copy and ends at
    # once; the copy does the work.
    wait_for_wine
    check "the uninstaller ($command) ended with 0" [ "$status" -eq 0 ]
}

same_files() {
    (cd "$1" && find . -type f -printf '%P\n' | while IFS= read -r file; do
        cmp -s "$file" "$drive/$2/$file" || echo "$file"
    done)
}

save_state() { mkdir -p "$WINEPREFIX/check-state" && printf '%s\n' "$2" >"$WINEPREFIX/check-state/$1"; }
load_state() { cat "$WINEPREFIX/check-state/$1"; }
