# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Sourced by the package checks, after checklib.sh: the two Debian packages
# in WDT_PACKAGES_DIR, and where they put things.
#
#   find_debs       program_deb and softboard_deb: the one .deb of each
#                   package (any version) for this machine's architecture;
#                   the check stops when one is missing or doubled
#   unpack DEB DIR  the files of DEB into DIR, its control files into
#                   DIR/DEBIAN
#
#   architecture        the Debian architecture the packages are made for
#   multiarch           its library folder's name (x86_64-linux-gnu)
#   packaged_softboard  the software board as the packages install it,
#                       relative to / (Debian puts a package's private
#                       files in the multiarch library folder)

architecture=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)
packaged_softboard="usr/lib/$multiarch/$WDT_SOFTBOARD_BELOW_LIBDIR/Brenvik.dll"

find_debs() {
    local package found
    for package in "$WDT_DEB_PROGRAM_PACKAGE" "$WDT_DEB_SOFTBOARD_PACKAGE"; do
        found=("$WDT_PACKAGES_DIR/$package"_*_"$architecture".deb)
        if ((${#found[@]} != 1)) || ! [ -f "${found[0]}" ]; then
            fatal "no single package $package for $architecture in $WDT_PACKAGES_DIR" "${found[@]}"
        fi
        if [ "$package" = "$WDT_DEB_PROGRAM_PACKAGE" ]; then
            program_deb=${found[0]}
        else
            softboard_deb=${found[0]}
        fi
    done
}

unpack() {
    dpkg-deb --raw-extract "$1" "$2"
}
