#!/usr/bin/env bash
# Puts the documents an operator and the licences need into the Windows
# folder: README.txt (what the program is, what a run does, how to start it,
# where the maker's Brenvik.dll goes), THIRD-PARTY-NOTICES.txt (which Qt and
# which compiler runtime are inside, from which source, under which licence)
# and the licenses folder with the licence texts they refer to. Text files
# get Windows line ends.
#
#   add-documents.sh FOLDER QT_PREFIX VERSION
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
folder=$1
qt=$2
version=$3

# What the Qt in QT_PREFIX was built from, as its install records it
# ("qt6-base 6.4.2+dfsg-10 for i686-w64-mingw32"), and Debian's copyright
# record of that same source, which the host's Qt packages carry.
qt_source_version=$(sed -n '1s/^qt6-base \([^ ]*\) for .*/\1/p' "$qt/share/watchdog-tester/recipe")
[ -n "$qt_source_version" ] || { echo "add-documents: no Qt source version in $qt" >&2; exit 1; }
host_qt_version=$(dpkg-query -W -f='${Version}' libqt6core6)
if [ "$host_qt_version" != "$qt_source_version" ]; then
    echo "add-documents: the Qt for Windows was built from qt6-base $qt_source_version, but the copyright" \
        "record at hand is that of $host_qt_version" >&2
    exit 1
fi
qt_version=${qt_source_version%%+*}
gcc_version=$(dpkg-query -W -f='${Version}' gcc-mingw-w64-i686-posix-runtime)
gcc_version=${gcc_version%%-*}
mingw_version=$(dpkg-query -W -f='${Version}' mingw-w64-i686-dev)
mingw_version=${mingw_version%%-*}

# Text with Windows line ends.
crlf() { sed 's/\r$//; s/$/\r/'; }
fill() {
    sed -e "s/@VERSION@/$version/g" -e "s/@QT_VERSION@/$qt_version/g" \
        -e "s/@QT_SOURCE_VERSION@/$qt_source_version/g" -e "s/@GCC_VERSION@/$gcc_version/g" \
        -e "s/@MINGW_VERSION@/$mingw_version/g" "$1" | crlf
}

fill "$root/packaging/windows/README.txt.in" >"$folder/README.txt"
fill "$root/packaging/windows/THIRD-PARTY-NOTICES.txt.in" >"$folder/THIRD-PARTY-NOTICES.txt"

licenses="$folder/licenses"
mkdir -p "$licenses/Qt" "$licenses/compiler-runtime" "$licenses/mingw-w64" "$licenses/common"
records=(
    "/usr/share/doc/libqt6core6/copyright:Qt"
    "/usr/share/doc/gcc-mingw-w64-i686-posix-runtime/copyright:compiler-runtime"
    "/usr/share/doc/mingw-w64-i686-dev/copyright:mingw-w64"
)
for record in "${records[@]}"; do
    crlf <"${record%%:*}" >"$licenses/${record##*:}/copyright.txt"
done
# Every licence text those records name by its place on a Debian system.
for name in $(grep -oh '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]' "${records[@]%%:*}" |
    sed 's|.*/||' | LC_ALL=C sort -u); do
    crlf <"/usr/share/common-licenses/$name" >"$licenses/common/$name.txt"
done
