# Sourced by the installer checks (installer.sh, installer_upgrade.sh,
# signing.sh): what they need to look at an install under wine. It brings
# wine.sh and xserver.sh, and the product's facts from the environment, as
# CTest sets them from the build: product, package, publisher, copyright and
# app_id. The caller sets root, shell_query (shell-query.exe) and folder
# (what an install must hold); fresh_prefix makes the prefix and sets drive,
# read_shell_folders sets folders and program_files_windows.

source "$root/scripts/windows/wine.sh"
source "$root/tests/process/xserver.sh"

product=${WDT_PRODUCT_NAME:?}
package=${WDT_PACKAGE_NAME:?}
publisher=${WDT_PUBLISHER:?}
copyright=${WDT_COPYRIGHT:?}
app_id=${WDT_APP_ID:?}

# fresh_prefix PREFIX: the check's own prefix, made anew: in one left by an
# earlier check (marked as made by wine.sh), whatever still runs is ended and
# the prefix made again; wine_use refuses a folder it did not make.
fresh_prefix() {
    local prefix=$1
    if [ -f "$prefix/$wine_prefix_made" ]; then
        (export WINEPREFIX="$prefix" && wine_end_session)
        rm -f "$prefix/$wine_prefix_ready"
    fi
    wine_use win32 "$prefix"
    # An empty WINEPATH would put the working folder on the DLL search.
    unset WINEPATH
    drive="$WINEPREFIX/drive_c"
}

failures=0
ok() { echo "ok: $*"; }
not() { ! "$@"; }
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# check DESCRIPTION COMMAND...: ok or FAIL by the command's status.
check() {
    local what="$1"
    shift
    if "$@"; then ok "$what"; else fail "$what"; fi
}

# Waits for every program in the prefix to end: an uninstaller started from
# the install folder copies itself to the temporary folder, starts the copy
# and ends at once, and the copy does the work.
wait_for_wine() {
    timeout 120 /usr/lib/wine/wineserver -w || fail "programs in the prefix still run after 120 s"
}

# Windows path $1 on drive C: as a path relative to the prefix's drive_c
# (C: is drive_c in a prefix wine.sh made).
on_drive_c() {
    if [[ "$1" =~ ^[Cc]:\\(.*[^\\])$ ]]; then
        echo "${BASH_REMATCH[1]//\\//}"
    else
        echo "not a folder on drive C: '$1'" >&2
        return 1
    fi
}

# The sets of lines compared here are sorted bytewise.
comm() { LC_ALL=C command comm "$@"; }

# Everything on drive C: but the temporary folders, one "TYPE PATH" a line.
snapshot() {
    (cd "$drive" && find . -mindepth 1 \( -path './users/*/Temp' -o -path ./windows/temp \) -prune -o \
        -printf '%y %P\n' | LC_ALL=C sort)
}

# The shortcuts on the desktops, the user's own among them (under wine a
# link to a folder outside the prefix, which the snapshots do not follow).
desktop_shortcuts() {
    { find "$drive/${folders[common-desktop]}/" "$drive/${folders[user-desktop]}/" -maxdepth 1 -iname '*.lnk' || true; } |
        LC_ALL=C sort
}

# Reads the Apps & features entry into the array `entry` (name -> value; a
# DWORD as a number); fails when there is no entry.
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$app_id"
read_entry() {
    local output line
    entry=()
    output=$("$WINE" reg query "$uninstall_key" 2>/dev/null | tr -d '\r') || return 1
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
declare -A entry

# Compares the entry with the values in array `expected_entry`, names and
# values; prints the differences.
entry_is_expected() {
    local name differs=0
    for name in "${!expected_entry[@]}"; do
        if [ "${entry[$name]-<missing>}" != "${expected_entry[$name]}" ]; then
            echo "    $name: '${entry[$name]-<missing>}', expected '${expected_entry[$name]}'"
            differs=1
        fi
    done
    for name in "${!entry[@]}"; do
        if [ -z "${expected_entry[$name]+set}" ]; then
            echo "    $name: '${entry[$name]}', not expected"
            differs=1
        fi
    done
    return "$differs"
}

# What shortcut file $1 (a path under drive C:) starts, as "target=..." and
# "arguments=..." lines (the shell's own reading).
shortcut_of() {
    "$WINE" "$shell_query" shortcut "C:\\${1//\//\\}" | tr -d '\r'
}

# Runs the entry's QuietUninstallString as Windows would: the quoted program
# and its arguments.
run_quiet_uninstall() {
    local command="${entry[QuietUninstallString]-}"
    if ! [[ "$command" =~ ^\"([^\"]+)\"(.*)$ ]]; then
        fail "QuietUninstallString '$command' is not a quoted program with arguments"
        return 1
    fi
    local status=0
    # shellcheck disable=SC2086 # the arguments as the command line splits them
    "$WINE" "${BASH_REMATCH[1]}" ${BASH_REMATCH[2]} || status=$?
    wait_for_wine
    check "the uninstaller ($command) ended with 0" [ "$status" -eq 0 ]
}

no_entry() { ! read_entry; }

# The set of "TYPE PATH" lines the install of the folder into the folder at
# $1 (relative to drive C:) makes, without the shortcuts.
installed_set() {
    local base="$1"
    {
        echo "d $base"
        echo "f $base/uninstall.exe"
        (cd "$folder" && find . -mindepth 1 -printf "%y $base/%P\n")
    } | LC_ALL=C sort
}

# The shell's folders, relative to drive C:, in the array folders;
# Program Files as the shell names it in program_files_windows.
declare -A folders
read_shell_folders() {
    local shell_folders name path
    shell_folders=$("$WINE" "$shell_query" folders | tr -d '\r') ||
        { echo "FAIL: the shell does not name its folders"; exit 1; }
    while IFS='=' read -r name path; do
        folders[$name]=$(on_drive_c "$path")
    done <<<"$shell_folders"
    program_files_windows=$(sed -n 's/^program-files=//p' <<<"$shell_folders")
    echo "Program Files: $program_files_windows; all users' Start menu: C:\\${folders[common-programs]//\//\\}"
}
