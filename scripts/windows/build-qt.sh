#!/usr/bin/env bash
# Builds Qt's base module for 32-bit Windows (mingw-w64, i686) from Debian's
# own qt6-base source package, of the same version as the host Qt, whose code
# generators serve as the host tools. Only what the tester needs: Core, Gui,
# Widgets, Test, the Windows and offscreen platform plugins and the Windows
# Vista style.
#
# The result is installed once into a cache folder outside the work tree
# ($WDT_WINDOWS_QT_DIR, default below) and reused: when that folder holds a
# complete install made with the same recipe, this script does nothing. The
# build tree (about 1.4 GB) is deleted after a successful install.
#
#   build-qt.sh                 builds and installs when needed
#   build-qt.sh --print-prefix  prints the install folder, and does nothing else
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

triple=i686-w64-mingw32
if [ "${1:-}" != --print-prefix ]; then
    "$root/scripts/install-deps.sh" g++-mingw-w64-i686-posix dpkg-dev
fi

source_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
qt_version="${source_version%%+*}"
prefix="${WDT_WINDOWS_QT_DIR:-/var/cache/watchdog-tester/qt6-$qt_version-$triple}"
if [ "${1:-}" = --print-prefix ]; then
    echo "$prefix"
    exit 0
fi
build="$prefix.build"
host_cmake_dir="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
toolchain_source="$root/cmake/toolchains/$triple.cmake"
# The install keeps its own copy of the toolchain file, so that it does not
# depend on the work tree it was built from.
toolchain="$prefix/share/watchdog-tester/$triple.cmake"

configure_options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir"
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
)
targets=(Core Gui Widgets Test QWindowsIntegrationPlugin QOffscreenIntegrationPlugin QWindowsVistaStylePlugin)
installed_files=(
    bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6Test.dll
    plugins/platforms/qwindows.dll plugins/platforms/qoffscreen.dll plugins/styles/qwindowsvistastyle.dll
    lib/cmake/Qt6/qt.toolchain.cmake
)

# What the install is made of: a change to any of it makes a new install.
recipe="qt6-base $source_version for $triple
toolchain $(sha256sum <"$toolchain_source" | cut -d' ' -f1)
${configure_options[*]}
${targets[*]}"
stamp="$prefix/share/watchdog-tester/recipe"

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
    echo "Qt $qt_version for $triple is installed in $prefix"
    exit 0
fi

case "$prefix" in
    /?*/?*) ;;
    *) echo "Refusing to install Qt into '$prefix': give an absolute folder of its own" >&2; exit 1 ;;
esac

seconds() { date +%s; }
started=$(seconds)
rm -rf "$prefix" "$build"
mkdir -p "$build"
install -D -m 644 "$toolchain_source" "$toolchain"

# Debian's source for the host Qt's exact version, with Debian's patches.
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -x "Version: $source_version" >/dev/null; then
    codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    mirror="$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)"
    cat >/etc/apt/sources.list.d/watchdog-tester-src.sources <<EOF
Types: deb-src
URIs: ${mirror:-http://deb.debian.org/debian}
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    apt-get update -qq
fi
(cd "$build" && apt-get source -qq --download-only "qt6-base=$source_version")
dpkg-source -x "$build"/qt6-base_*.dsc "$build/source" >/dev/null

jobs="${WDT_JOBS:-$(nproc)}"
cmake -S "$build/source" -B "$build/qt" "${configure_options[@]}" >"$build/configure.log" ||
    { tail -n 40 "$build/configure.log" >&2; exit 1; }
configured=$(seconds)
ninja -C "$build/qt" -j "$jobs" "${targets[@]}"
ninja -C "$build/qt" -j "$jobs" install >"$build/install.log" ||
    { tail -n 40 "$build/install.log" >&2; exit 1; }

for file in "${installed_files[@]}"; do
    if [ ! -f "$prefix/$file" ]; then
        echo "The Qt install lacks $file" >&2
        exit 1
    fi
done
printf '%s\n' "$recipe" >"$stamp"
rm -rf "$build"

finished=$(seconds)
echo "Qt $qt_version for $triple installed in $prefix ($(du -sh "$prefix" | cut -f1)):" \
    "source and configure $((configured - started)) s, build and install $((finished - configured)) s"
