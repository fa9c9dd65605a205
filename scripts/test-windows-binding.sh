#!/usr/bin/env bash
# Builds the call check (tests/callcheck) for 32-bit and 64-bit Windows,
# optimised as a release is, with Debian's mingw-w64 compilers, and runs it
# under wine against the software board: every library function's arguments
# and outputs across the binding, a missing library, a library without one
# function, and a 64-bit build that finds only a 32-bit library.
#
# Build folders: build/windows-binding/{i686,x86_64}; wine prefixes:
# build/wine/{win32,win64}.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
source scripts/windows/wine.sh
# An empty WINEPATH would put the working folder on the DLL search.
unset WINEPATH

build_dir() { echo "build/windows-binding/$1"; }

for arch in i686 x86_64; do
    case $arch in
        i686) wine_arch=win32 ;;
        x86_64) wine_arch=win64 ;;
    esac
    echo "== call check, $wine_arch"
    wine_use "$wine_arch" "$root/build/wine/$wine_arch"
    build=$(build_dir "$arch")
    # -O2: a calling-convention mismatch corrupts the stack visibly only in an
    # optimised build; at -O0 the frame pointer hides it.
    cmake -S . -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$arch-w64-mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DWDT_BINDING_ONLY=ON -DWDT_WERROR=ON \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$WINE"
    cmake --build "$build"
    ctest --test-dir "$build" --verbose
done

# The board maker's library is 32-bit: a 64-bit program cannot load it, and
# says so. The 64-bit call check, with only the 32-bit software board on the
# search path (wine_use above left the 64-bit wine in place).
echo "== 64-bit call check, 32-bit library"
WINEPATH="$root/$(build_dir i686)/softboard" \
    tests/callcheck/check.sh wrong-architecture "$WINE" "$(build_dir x86_64)/tests/callcheck/callcheck.exe"

echo "test-windows-binding: all passed"
