# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Cross build for 32-bit Windows against the Qt for Windows that
# scripts/windows/build-qt.sh builds from Debian's own source: Qt's toolchain
# file, which finds that Qt, chained to the plain mingw-w64 one, and the
# host's Qt (of the same version) for the code generators.
#
# The Qt install is named by WDT_WINDOWS_QT_DIR, taken from the environment
# at the first configure (scripts/build-windows.sh sets it; build-qt.sh
# --print-prefix prints it) and kept in the cache.
if(DEFINED ENV{WDT_WINDOWS_QT_DIR})
    set(WDT_WINDOWS_QT_DIR "$ENV{WDT_WINDOWS_QT_DIR}" CACHE PATH "The Qt for Windows to build with" FORCE)
endif()
if(NOT EXISTS "${WDT_WINDOWS_QT_DIR}/lib/cmake/Qt6/qt.toolchain.cmake")
    message(FATAL_ERROR "Set WDT_WINDOWS_QT_DIR to the Qt for Windows that scripts/windows/build-qt.sh built "
                        "(scripts/windows/build-qt.sh --print-prefix prints it); '${WDT_WINDOWS_QT_DIR}' holds none.")
endif()
# The checks CMake compiles in projects of their own need it too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WDT_WINDOWS_QT_DIR)

set(WDT_MINGW_TARGET i686-w64-mingw32)
set(QT_CHAINLOAD_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
set(QT_HOST_PATH /usr)
execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH
    OUTPUT_VARIABLE host_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${host_multiarch}/cmake)
include(${WDT_WINDOWS_QT_DIR}/lib/cmake/Qt6/qt.toolchain.cmake)
