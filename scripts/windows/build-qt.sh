#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Builds Qt's base module for 32-bit Windows (mingw-w64, i686) from Debian's
# own qt6-base source package, of the same version as the host Qt, whose code
# generators serve as the host tools. Only what the tester and its tests use:
# Core, Gui, Widgets and Test, the Windows and offscreen platform plugins and
# the Windows Vista style. Modules, plugins and features they do not use are
# configured out, so that building everything Qt is configured with (which
# its install asks for) builds nothing else.
#
# The result is installed once into a cache folder outside the work tree
# ($WDT_WINDOWS_QT_DIR, default below) and reused while it is complete and
# made with the same recipe; otherwise it is built anew. The folder is either
# a complete install or absent, a build cut off half-way goes on where it
# stopped at the next run, two runs at once wait for each other, and a folder
# this script did not make is never changed (scripts/windows/cached-install.sh
# says how).
#
#   scripts/windows/build-qt.sh                 builds and installs when needed
#   scripts/windows/build-qt.sh --print-prefix  prints the install folder, and
#                                               does nothing else
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/usage.sh"

case ${1-} in
    -h | --help) usage; exit 0 ;;
    "") print_prefix=no ;;
    --print-prefix) print_prefix=yes ;;
    *) usage_error "unknown option or argument '$1'" ;;
esac
(($# <= 1)) || usage_error "takes one option at most, and was given: $*"
source "$root/scripts/windows/cached-install.sh"

triple=i686-w64-mingw32
if [ "$print_prefix" = no ]; then
    "$root/scripts/install-deps.sh" g++-mingw-w64-i686-posix dpkg-dev
fi

source_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
qt_version="${source_version%%+*}"
prefix="${WDT_WINDOWS_QT_DIR:-/var/cache/watchdog-tester/qt6-$qt_version-$triple}"
if [ "$print_prefix" = yes ]; then
    echo "$prefix"
    exit 0
fi
work="$prefix.build"
host_cmake_dir="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
toolchain_source="$root/cmake/toolchains/mingw-w64.cmake"

configure_options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$prefix"
    # A copy in the work folder: the build does not depend on the work tree
    # it was started from.
    -DCMAKE_TOOLCHAIN_FILE="$work/mingw-w64.cmake"
    -DWDT_MINGW_TARGET=$triple
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir"
    # No build folder's name in the binaries (source file names in Qt's
    # messages), so that the same source gives the same files.
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=."
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work=."
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_network=OFF
    # FEATURE_opengl=OFF alone leaves dynamic OpenGL on, and the Windows
    # platform plugin then does not compile.
    -DFEATURE_opengl=OFF
    -DINPUT_opengl=no
    # The Debian source lacks the Windows tablet headers.
    -DFEATURE_tabletevent=OFF
    # Modules and plugins that nothing loads: Concurrent, PrintSupport (and
    # the PDF writer under it), Xml; the GIF, ICO and JPEG image readers; the
    # Direct2D platform plugin (Direct2D itself stays on: the Windows font
    # database uses it with DirectWrite).
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_pdf=OFF -DFEATURE_xml=OFF
    -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_jpeg=OFF
    -DFEATURE_direct2d1_1=OFF
    # Text and image formats the program neither reads nor writes: ODF and
    # Markdown, animations, PPM and XBM images, QPicture.
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_movie=OFF -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF -DFEATURE_picture=OFF
    # Widgets and dialogs the window (a text box, two buttons, a message box
    # with the loader's reason) never shows, and what only they need. Qt's
    # styles, buttons and compatibility code do not compile without some
    # others, which stay: the item views with the list, table and tree views,
    # the combo box, the main window with its tool bars and menu bar, the
    # group box, radio button, tab bar and tab widget, spin box and input
    # dialog.
    -DFEATURE_calendarwidget=OFF -DFEATURE_colordialog=OFF -DFEATURE_columnview=OFF
    -DFEATURE_commandlinkbutton=OFF -DFEATURE_completer=OFF -DFEATURE_concatenatetablesproxymodel=OFF
    -DFEATURE_datawidgetmapper=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_dial=OFF -DFEATURE_dockwidget=OFF
    -DFEATURE_effects=OFF -DFEATURE_errormessage=OFF -DFEATURE_filedialog=OFF -DFEATURE_filesystemmodel=OFF
    -DFEATURE_fontcombobox=OFF -DFEATURE_fontdialog=OFF -DFEATURE_formlayout=OFF -DFEATURE_fscompleter=OFF
    -DFEATURE_gestures=OFF -DFEATURE_graphicseffect=OFF -DFEATURE_graphicsview=OFF
    -DFEATURE_keysequenceedit=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_listwidget=OFF -DFEATURE_mdiarea=OFF
    -DFEATURE_progressbar=OFF -DFEATURE_progressdialog=OFF -DFEATURE_rubberband=OFF -DFEATURE_scroller=OFF
    -DFEATURE_sizegrip=OFF -DFEATURE_sortfilterproxymodel=OFF -DFEATURE_splashscreen=OFF
    -DFEATURE_splitter=OFF -DFEATURE_statusbar=OFF -DFEATURE_statustip=OFF -DFEATURE_stringlistmodel=OFF
    -DFEATURE_style_stylesheet=OFF -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_tablewidget=OFF -DFEATURE_textbrowser=OFF -DFEATURE_toolbox=OFF
    -DFEATURE_transposeproxymodel=OFF -DFEATURE_treewidget=OFF
    -DFEATURE_undocommand=OFF -DFEATURE_undogroup=OFF -DFEATURE_undostack=OFF -DFEATURE_undoview=OFF
    -DFEATURE_whatsthis=OFF -DFEATURE_wizard=OFF
    # Services of the system the program does not use: the session manager,
    # the tray icon, opening documents, file watching, shared memory and
    # semaphores between processes, time zones, calendars other than the
    # Gregorian.
    -DFEATURE_sessionmanager=OFF -DFEATURE_systemtrayicon=OFF -DFEATURE_desktopservices=OFF
    -DFEATURE_timezone=OFF -DFEATURE_filesystemwatcher=OFF -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF
    -DFEATURE_hijricalendar=OFF -DFEATURE_islamiccivilcalendar=OFF -DFEATURE_jalalicalendar=OFF
    # Qt Test's item model tester and Valgrind benchmark backend.
    -DFEATURE_itemmodeltester=OFF -DFEATURE_valgrind=OFF
)
installed_files=(
    bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6Test.dll
    plugins/platforms/qwindows.dll plugins/platforms/qoffscreen.dll plugins/styles/qwindowsvistastyle.dll
    lib/cmake/Qt6/qt.toolchain.cmake
)

# What the install is made of: a change to any of it makes a new install.
recipe="qt6-base $source_version for $triple
time stamps: SOURCE_DATE_EPOCH from the source's debian/changelog
toolchain $(sha256sum <"$toolchain_source" | cut -d' ' -f1)
${configure_options[*]}"

# The package sources this machine is configured with, as source entries:
# its deb-src entries as they are, and one made from each deb entry (same
# address, suites, components and key). One-line entries on stdout for a
# .list file; deb822 stanzas go to file $1.
derive_source_entries() {
    local stanzas="$1" file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk '/^[[:space:]]*deb(-src)?[[:space:]]/ { sub(/deb(-src)?/, "deb-src"); print }' "$file"
    done
    : >"$stanzas"
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:[^\n]*deb/ { sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
            "$file" >>"$stanzas"
    done
}

# Debian's source for the host Qt's exact version, with Debian's patches,
# unpacked into $1/source. apt reads the source entries above from a private
# configuration in the work folder and keeps its lists there too, so the
# machine's own apt configuration and state are left as they were.
fetch_qt_source() {
    local work="$1" apt="$1/apt"
    rm -rf "$apt" "$work/download" "$work/source" &&
        mkdir -p "$apt/lists/partial" "$apt/sources.list.d" "$work/download" &&
        derive_source_entries "$apt/sources.list.d/configured.sources" >"$apt/sources.list" || return 1
    local apt_options=(
        -o "Dir::Etc::SourceList=$apt/sources.list"
        -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State::Lists=$apt/lists"
        -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
    )
    # An entry whose host serves no sources makes update fail; what counts is
    # whether one of them has the version.
    apt-get "${apt_options[@]}" update -qq || true
    if ! apt-cache "${apt_options[@]}" showsrc qt6-base 2>/dev/null | grep -qx "Version: $source_version"; then
        echo "None of this machine's package sources offers the source of qt6-base $source_version" \
            "(tried the source entries made from /etc/apt/sources.list and /etc/apt/sources.list.d)." >&2
        return 1
    fi
    (cd "$work/download" && apt-get "${apt_options[@]}" source -qq --download-only "qt6-base=$source_version") &&
        dpkg-source -x "$work/download"/qt6-base_*.dsc "$work/source" >/dev/null &&
        rm -rf "$work/download"
}

# Builds Qt in work folder $1 and installs it under staging folder $2. The
# unpacked source leaves a mark when it is complete, and ninja goes on from
# what an earlier, cut-off run built. Each step is checked: `set -e` does not
# hold in a function whose status its caller tests.
build_qt() {
    local work="$1" staging="$2" jobs="${WDT_JOBS:-$(nproc)}"
    local started configured
    started=$(date +%s)
    if [ ! -f "$work/source.done" ]; then
        fetch_qt_source "$work" && : >"$work/source.done" || return 1
    fi
    install -m 644 "$toolchain_source" "$work/mingw-w64.cmake" || return 1
    # Qt stamps the time of its build into Qt6Core.dll (the gzip header of
    # its MIME database) unless SOURCE_DATE_EPOCH is set: the time of the
    # source's latest changelog entry is the same for every build of it.
    local source_date_epoch
    source_date_epoch=$(dpkg-parsechangelog -l "$work/source/debian/changelog" -STimestamp) || return 1
    export SOURCE_DATE_EPOCH="$source_date_epoch"
    cmake -S "$work/source" -B "$work/qt" "${configure_options[@]}" >"$work/configure.log" ||
        { tail -n 40 "$work/configure.log" >&2; return 1; }
    configured=$(date +%s)
    # Everything configured is built, so the install that follows (which
    # depends on all of it) only copies. The steps ninja takes, counted first
    # without running them, are part of the figures below.
    local steps
    steps=$(ninja -C "$work/qt" -n install | grep -c '^\[') || return 1
    ninja -C "$work/qt" -j "$jobs" all || return 1
    DESTDIR="$staging" ninja -C "$work/qt" -j "$jobs" install >"$work/install.log" ||
        { tail -n 40 "$work/install.log" >&2; return 1; }
    echo "Qt $qt_version for $triple: source and configure $((configured - started)) s," \
        "build and install $(($(date +%s) - configured)) s, $steps build steps"
}

cached_install "$prefix" "$recipe" build_qt "${installed_files[@]}"
echo "Qt $qt_version for $triple is installed in $prefix ($(du -sh "$prefix" | cut -f1))"
