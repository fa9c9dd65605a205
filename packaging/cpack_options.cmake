# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Read by cpack before it builds a package. The launcher and the manual page
# name the installed folders with the prefix the build was configured with,
# and a Debian package installs under /usr: any other prefix would give a
# package whose launcher points where nothing is installed.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
    message(FATAL_ERROR "Debian packages need a build configured with -DCMAKE_INSTALL_PREFIX=/usr "
                        "(this one has ${CPACK_PACKAGING_INSTALL_PREFIX}); scripts/package.sh makes one.")
endif()
