# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The tree's licence text, LICENSES/<WDT_LICENSE>.txt, as the places that
# state the licence need it:
#
#   wdt_license_text(TERMS NOTICE)
#       TERMS   the licence's terms: the text below its copyright line (the
#               Debian copyright file's License paragraph)
#       NOTICE  the whole text, its copyright line filled in with the years
#               and the publisher (the licence file of the Windows folder,
#               which the installer shows)
#
# Both with LF line ends and ending in one. The copyright line is the first
# that starts with "Copyright"; a text without one stops the configure.

function(wdt_license_text terms_variable notice_variable)
    set(source ${PROJECT_SOURCE_DIR}/LICENSES/${WDT_LICENSE}.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    # A line break in front, so that a copyright line at the very start is
    # found like any other.
    string(FIND "\n${text}" "\nCopyright" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${source} has no copyright line to fill in")
    endif()
    string(SUBSTRING "${text}" 0 ${at} before)
    string(SUBSTRING "${text}" ${at} -1 rest)
    string(FIND "${rest}" "\n" line_length)
    if(line_length EQUAL -1)
        message(FATAL_ERROR "${source} has no terms below its copyright line")
    endif()
    math(EXPR line_length "${line_length} + 1")
    string(SUBSTRING "${rest}" ${line_length} -1 after)
    string(STRIP "${after}" terms)
    string(STRIP "${before}Copyright (c) ${WDT_COPYRIGHT_YEARS} ${WDT_PUBLISHER}\n${after}" notice)
    set(${terms_variable} "${terms}\n" PARENT_SCOPE)
    set(${notice_variable} "${notice}\n" PARENT_SCOPE)
endfunction()
