#!/usr/bin/env bash
# Builds the tester for 32-bit Windows (the build that can load the board
# maker's library), checks it under wine, and puts together what an operator
# installs:
#
#   build/windows/watchdog-tester-<version>-win32/      the folder
#   build/windows/watchdog-tester-<version>-win32.zip   the same, zipped
#
# 1. Qt for Windows, from Debian's qt6-base source (scripts/windows/build-qt.sh:
#    built once into a cache folder outside the work tree, then reused).
# 2. The program, the software boards, the launcher and the Qt Test suites that
#    do not depend on POSIX, in build/windows/i686.
# 3. Those suites under 32-bit wine on Qt's offscreen platform, the software
#    board found through WINEPATH (CTest, wine as the cross build's emulator).
# 4. The folder: installed, stripped, its file list and every import checked.
# 5. The program from that folder under wine and Xvfb: a complete run through
#    the launcher, Exit, and a Brenvik.dll in the working folder that must not
#    be loaded (scripts/windows/check-program.sh; screenshots in build/windows).
# 6. The zip, and its file list checked.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/windows/build-qt.sh
qt=$(scripts/windows/build-qt.sh --print-prefix)
scripts/install-deps.sh xvfb xdotool xclip imagemagick dpkg-dev
source scripts/windows/wine.sh
wine_use win32 "$root/build/wine/win32"
# An empty WINEPATH would put the working folder on the DLL search.
unset WINEPATH

echo "== build"
build=build/windows/i686
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/toolchains/i686-w64-mingw32.cmake" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    -DCMAKE_BUILD_TYPE=Release -DWDT_WERROR=ON \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$WINE"
cmake --build "$build"

echo "== Qt Test suites under wine"
# The tests reach the software board through WINEPATH only, never as a DLL
# that happens to sit beside them.
if [ -n "$(find "$build/tests" -iname brenvik.dll)" ]; then
    echo "FAIL: a Brenvik.dll lies among the tests" >&2
    exit 1
fi
grep -qx '  Test *#[0-9]*: tst_fullrun' <<<"$(ctest --test-dir "$build" --show-only)" ||
    { echo "FAIL: the complete-run test is not among the suites" >&2; exit 1; }
ctest --test-dir "$build" --output-on-failure
# The suites ran without a display; the next programs need wine to use one.
/usr/lib/wine/wineserver -w

echo "== the folder"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=watchdog-tester-$version-win32
folder=build/windows/$name
rm -rf "$folder" "$folder.zip"
cmake --install "$build" --prefix "$root/$folder"
find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) -exec i686-w64-mingw32-strip --strip-unneeded {} +
expected_files="Qt6Core.dll
Qt6Gui.dll
Qt6Widgets.dll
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
scripts/windows/check-imports.sh "$folder"

echo "== the program under wine"
scripts/windows/check-program.sh "$folder" build/windows

echo "== the zip"
(cd build/windows && cmake -E tar cf "$name.zip" --format=zip "$name")
zipped=$(cd build/windows && cmake -E tar tf "$name.zip" | grep -v '/$' | LC_ALL=C sort)
if [ "$zipped" != "$(sed "s|^|$name/|" <<<"$expected_files")" ]; then
    echo "FAIL: the zip holds other files than the folder:" >&2
    echo "$zipped" >&2
    exit 1
fi
echo "$zipped"
echo "build-windows: $folder.zip ($(du -h "$folder.zip" | cut -f1); $(du -sh "$folder" | cut -f1) unpacked)"
