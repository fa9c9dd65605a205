#!/usr/bin/env bash
# Builds the tester for 32-bit Windows (the build that can load the board
# maker's library), checks it under wine, and makes what an operator gets:
#
#   build/windows/watchdog-tester-<version>-win32/            the folder
#   build/windows/watchdog-tester-<version>-win32.zip         the same, zipped
#   build/windows/watchdog-tester-<version>-win32-setup.exe   the installer
#   build/windows/SHA256SUMS                                  their checksums
#
# 1. Qt for Windows, from Debian's qt6-base source (scripts/windows/build-qt.sh:
#    built once into a cache folder outside the work tree, then reused).
# 2. The program, the software boards, the launcher and the Qt Test suites, in
#    build/windows/i686.
# 3. The suites under 32-bit wine on Qt's offscreen platform, the software
#    board found through WINEPATH (CTest, wine as the cross build's
#    emulator); the 8-bit text suites again in a single-byte and a
#    double-byte ANSI code page (scripts/windows/test-codepages.sh).
# 4. The folder: installed, stripped, the readme, notices and licence texts
#    added (scripts/windows/add-documents.sh); its file list, every import
#    and the programs' resources (icon, version, manifest) checked.
# 5. The program from that folder under wine and Xvfb: a complete run through
#    the launcher, Exit, a Brenvik.dll in the working folder that must not be
#    loaded (scripts/windows/check-program.sh; screenshots in build/windows);
#    the launcher's run with a stand-in for the maker's library beside the
#    program, in the system folder, on PATH and in the working folder, which
#    it must never load (tests/windows/softboard_entry.sh).
# 6. The zip and the installer (scripts/windows/make-installer.sh), their file
#    lists checked; the installer installed, used and removed again under
#    wine (scripts/windows/check-installer.sh; screenshots in
#    build/windows/installed).
#
# Every file's time is the commit's (SOURCE_DATE_EPOCH), and nothing of the
# build machine or the build's time goes into a file, so the same commit
# gives byte-identical files wherever it is built
# (scripts/check-windows-reproducible.sh shows it).
#
#   scripts/build-windows.sh                 all of the above
#   scripts/build-windows.sh --release-only  only what ships: no tests, no
#                                            checks under wine (used by the
#                                            reproducibility check)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

case "${1:-}" in
    "") release_only=no ;;
    --release-only) release_only=yes ;;
    *) echo "usage: scripts/build-windows.sh [--release-only]" >&2; exit 2 ;;
esac

scripts/windows/build-qt.sh
qt=$(scripts/windows/build-qt.sh --print-prefix)
scripts/install-deps.sh xvfb xdotool xclip imagemagick dpkg-dev librsvg2-bin icoutils zip unzip nsis
source scripts/windows/wine.sh
if [ "$release_only" = no ]; then
    wine_use win32 "$root/build/wine/win32"
fi
# An empty WINEPATH would put the working folder on the DLL search.
unset WINEPATH

# The one time stamp of every file made: the commit's time, or, outside a
# git checkout, the date of the latest release in packaging/changelog.
if commit_time=$(git -C "$root" log -1 --format=%ct 2>/dev/null) && [ -n "$commit_time" ]; then
    export SOURCE_DATE_EPOCH=$commit_time
else
    SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^ -- .*  \(.*\)$/\1/p' packaging/changelog | head -n1)" +%s)
    export SOURCE_DATE_EPOCH
fi

echo "== build"
build=build/windows/i686
tests=ON
[ "$release_only" = yes ] && tests=OFF
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/toolchains/i686-w64-mingw32.cmake" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    -DCMAKE_BUILD_TYPE=Release -DWDT_WERROR=ON -DWDT_BUILD_TESTS="$tests" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(wine_loader win32)"
cmake --build "$build"

if [ "$release_only" = no ]; then
    echo "== Qt Test suites under wine"
    # The tests reach the software board through WINEPATH only, never as a
    # DLL that happens to sit beside them.
    if [ -n "$(find "$build/tests" -iname brenvik.dll)" ]; then
        echo "FAIL: a Brenvik.dll lies among the tests" >&2
        exit 1
    fi
    grep -qx '  Test *#[0-9]*: tst_fullrun' <<<"$(ctest --test-dir "$build" --show-only)" ||
        { echo "FAIL: the complete-run test is not among the suites" >&2; exit 1; }
    ctest --test-dir "$build" --output-on-failure
    scripts/windows/test-codepages.sh "$build"
fi

echo "== the folder"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=watchdog-tester-$version-win32
folder=build/windows/$name
zip=build/windows/$name.zip
installer=build/windows/$name-setup.exe
rm -rf "$folder" "$zip" "$installer" build/windows/SHA256SUMS
cmake --install "$build" --prefix "$root/$folder"
find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) -exec i686-w64-mingw32-strip --strip-unneeded {} +
scripts/windows/add-documents.sh "$folder" "$qt" "$version"
# The same times and permissions wherever it is built: the zip and the
# installer keep both.
find "$folder" -type d -exec chmod 755 {} +
find "$folder" -type f -exec chmod 644 {} +
find "$folder" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

expected_files="Qt6Core.dll
Qt6Gui.dll
Qt6Widgets.dll
README.txt
THIRD-PARTY-NOTICES.txt
licenses/Qt/copyright.txt
licenses/common/Apache-2.0.txt
licenses/common/Artistic.txt
licenses/common/GFDL-1.2.txt
licenses/common/GFDL-1.3.txt
licenses/common/GPL-2.txt
licenses/common/GPL-3.txt
licenses/common/GPL.txt
licenses/common/LGPL-2.1.txt
licenses/common/LGPL-2.txt
licenses/common/LGPL-3.txt
licenses/common/LGPL.txt
licenses/compiler-runtime/copyright.txt
licenses/mingw-w64/copyright.txt
platforms/qwindows.dll
softboard/Brenvik.dll
softboard/watchdog-tester-softboard.exe
styles/qwindowsvistastyle.dll
watchdog-tester.exe"
files=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$files" != "$expected_files" ]; then
    echo "FAIL: the folder holds other files than expected:" >&2
    diff <(echo "$expected_files") <(echo "$files") >&2 || true
    exit 1
fi

if [ "$release_only" = no ]; then
    scripts/windows/check-imports.sh "$folder"
    scripts/windows/check-resources.sh "$folder" "$build"
    echo "== the program under wine"
    scripts/windows/check-program.sh "$folder" build/windows
    echo "== the software-board entry, with a stand-in for the maker's library wherever Windows looks"
    tests/windows/softboard_entry.sh "$folder" "$build/planted/Brenvik.dll" tests/golden
fi

echo "== the zip"
# Sorted entries, no directory entries, no extra fields (owners, access
# times); the times in UTC, as every file's is the same.
(cd build/windows && find "$name" -type f | LC_ALL=C sort | TZ=UTC zip -X -D -q -@ "$name.zip")
zipped=$(unzip -Z1 "$zip" | LC_ALL=C sort)
if [ "$zipped" != "$(sed "s|^|$name/|" <<<"$expected_files")" ]; then
    echo "FAIL: the zip holds other files than the folder:" >&2
    diff <(sed "s|^|$name/|" <<<"$expected_files") <(echo "$zipped") >&2 || true
    exit 1
fi

echo "== the installer"
scripts/windows/make-installer.sh "$folder" "$build/packaging/windows/watchdog-tester.ico" "$version" "$installer"
if [ "$release_only" = no ]; then
    mkdir -p build/windows/installed
    scripts/windows/check-installer.sh "$installer" build/windows/installed
fi

# The checksums an operator compares a download with, and the commit they
# were built from ("-dirty": with changes not committed).
described=$(git -C "$root" describe --always --dirty 2>/dev/null || echo "not a git checkout")
(cd build/windows && { echo "# watchdog-tester $version for Windows, built from $described"; \
    sha256sum "$name.zip" "$name-setup.exe"; } >SHA256SUMS)
echo "build-windows: $(du -h "$zip" | cut -f1) zip, $(du -h "$installer" | cut -f1) installer," \
    "$(du -sh "$folder" | cut -f1) unpacked; checksums (build/windows/SHA256SUMS):"
grep -v '^#' build/windows/SHA256SUMS
