# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The CPack settings: one Debian package per install component, program and
# softboard. Lintian finds nothing in either package but the tags accepted in
# lintian/ (installed as the packages' lintian overrides), each with its
# reason beside it there.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${WDT_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "${WDT_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${WDT_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_options.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL program softboard)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Library dependencies are read from the ELF files by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The software board's package depends on the program of the same version.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_SOFTBOARD_DEPENDS program)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME ${WDT_PACKAGE_NAME})
# Qt loads its platform plugins at run time, so dpkg-shlibdeps cannot see
# them; without one the program cannot open its window at all.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION [[tester for a PC watchdog board
A single-window program for the operator of a PC watchdog board. Its Start
button runs one fixed test sequence against the board through the board
maker's device library, Brenvik.dll, and shows what it learns: the library's
version, the board's identity, temperature, timers, non-volatile settings,
watchdog switch, buzzer, PC reset request and power module.

On Linux it runs on the software board (watchdog-tester-softboard) or on a
Linux build of the maker's library, should the maker ship one; the maker's
library for Windows needs the program's Windows build.

A run is not a read-only check: on a real board it writes settings,
overwrites non-volatile settings, and may make the board restart the
computer. The README in /usr/share/doc/@WDT_PACKAGE_NAME@ says what a run does.

The board maker's library is not part of this package.]])
string(CONFIGURE "${CPACK_COMPONENT_PROGRAM_DESCRIPTION}" CPACK_COMPONENT_PROGRAM_DESCRIPTION @ONLY)

set(CPACK_DEBIAN_SOFTBOARD_PACKAGE_NAME ${WDT_PACKAGE_NAME}-softboard)
set(CPACK_COMPONENT_SOFTBOARD_DESCRIPTION [[watchdog tester on a simulated board
The software board is a simulated PC watchdog board in a library with the
device library's file name and functions. The watchdog-tester-softboard
command starts the watchdog tester on it, so the program can be tried without
the hardware or the board maker's library; no hardware is touched.]])

# The packages' names, for the checks of them (tests/packaging).
wdt_fact(WDT_DEB_PROGRAM_PACKAGE ${CPACK_DEBIAN_PROGRAM_PACKAGE_NAME})
wdt_fact(WDT_DEB_SOFTBOARD_PACKAGE ${CPACK_DEBIAN_SOFTBOARD_PACKAGE_NAME})

include(CPack)
