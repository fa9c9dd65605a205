# Sourced by the package tests: finding and unpacking the two packages.
set -euo pipefail

# The Debian architecture the packages are made for, and its library folder.
architecture=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)

# deb_of DIR PACKAGE: the one .deb of PACKAGE in DIR (any version).
deb_of() {
    local found=("$1/$2"_*_"$architecture".deb)
    if ((${#found[@]} != 1)) || ! [ -f "${found[0]}" ]; then
        echo "FAIL: no single package $2 for $architecture in $1: ${found[*]}" >&2
        return 1
    fi
    echo "${found[0]}"
}

# unpack DEB DIR: the files of DEB into DIR, its control files into DIR/DEBIAN.
unpack() {
    dpkg-deb --raw-extract "$1" "$2"
}
