# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The tests of a Windows build run its programs under wine, the cross build's
# emulator (CMAKE_CROSSCOMPILING_EMULATOR), in a wine prefix of the build's:
# WDT_WINE_PREFIX, made by the test wine_prefix before any test that needs it.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    return()
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(WDT_WINE_ARCH win64)
else()
    set(WDT_WINE_ARCH win32)
endif()
set(WDT_WINE_PREFIX "${PROJECT_SOURCE_DIR}/build/wine/${WDT_WINE_ARCH}" CACHE PATH
    "The wine prefix the tests of this Windows build run in")
# Where the checks that need a prefix of their own make it.
wdt_fact(WDT_WINE_PREFIXES ${PROJECT_SOURCE_DIR}/build/wine)

# What every test under wine finds in its environment. The debugger is off,
# so that a crash ends a program with a non-zero status (under the debugger
# it may end with 0); so is winemenubuilder, which would write menu entries
# and file types for the prefix's shortcuts into the user's ~/.local/share.
set(WDT_WINE_ENVIRONMENT
    "WINE=${CMAKE_CROSSCOMPILING_EMULATOR}" "WINEPREFIX=${WDT_WINE_PREFIX}" "WINEARCH=${WDT_WINE_ARCH}"
    WINEDEBUG=-all "WINEDLLOVERRIDES=winedbg.exe,winemenubuilder.exe=d")

# wdt_under_wine(TEST... [LOCK NAME]): the tests find the build's wine prefix
# in their environment and carry the label wine. Those that run programs in
# it (LOCK wine_prefix, the default) run one at a time, since a check may end
# every program in the prefix; a test that works in a prefix of its own
# names a lock of its own (or NONE, when no other test uses that prefix), so
# that CTest may run it beside the others.
function(wdt_under_wine)
    cmake_parse_arguments(ARG "" "LOCK" "" ${ARGN})
    if(NOT ARG_LOCK)
        set(ARG_LOCK wine_prefix)
    endif()
    get_property(prefix_test_made GLOBAL PROPERTY WDT_WINE_PREFIX_TEST)
    if(NOT prefix_test_made)
        add_test(NAME wine_prefix
            COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/wine_prefix.sh ${WDT_WINE_ARCH} ${WDT_WINE_PREFIX})
        set_tests_properties(wine_prefix PROPERTIES
            FIXTURES_SETUP wine_prefix RESOURCE_LOCK wine_prefix LABELS wine)
        set_property(GLOBAL PROPERTY WDT_WINE_PREFIX_TEST ON)
    endif()
    foreach(test IN LISTS ARG_UNPARSED_ARGUMENTS)
        if(test STREQUAL "wine_prefix")
            continue()
        endif()
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${WDT_WINE_ENVIRONMENT})
        set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED wine_prefix)
        if(NOT ARG_LOCK STREQUAL "NONE")
            set_property(TEST ${test} APPEND PROPERTY RESOURCE_LOCK ${ARG_LOCK})
        endif()
        set_property(TEST ${test} APPEND PROPERTY LABELS wine)
    endforeach()
endfunction()
