# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# What the Windows packages are named and stamped with, worked out from the
# values given, when the build is configured and again when cpack runs (so
# that a version given to cpack reaches every name).
#
#   wdt_windows_version(VERSION VARIABLE)
#       VERSION (one to four numbers) as Windows' version information writes
#       it, four numbers: 1.0 is 1.0.0.0
#   wdt_windows_names(PACKAGE VERSION SUFFIX)
#       sets in the caller's scope
#         WDT_WINDOWS_FOLDER_NAME   the folder in the zip, PACKAGE-VERSIONSUFFIX
#         WDT_WINDOWS_ZIP, WDT_WINDOWS_INSTALLER          the packages
#         WDT_WINDOWS_SIGNED_ZIP, WDT_WINDOWS_SIGNED_INSTALLER   signed
#         WDT_WINDOWS_PACKAGES      the four
#   wdt_package_time(SOURCE_DIR VARIABLE)
#       the one time of every file in the packages: SOURCE_DATE_EPOCH when
#       set, else the time of the commit SOURCE_DIR is at, else the date of
#       the latest release in its packaging/changelog

function(wdt_windows_version version variable)
    if(NOT version MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
        message(FATAL_ERROR "The version '${version}' is not one to four numbers")
    endif()
    string(REPLACE "." ";" parts "${version}")
    list(LENGTH parts length)
    while(length LESS 4)
        list(APPEND parts 0)
        math(EXPR length "${length} + 1")
    endwhile()
    list(JOIN parts "." four_numbers)
    set(${variable} ${four_numbers} PARENT_SCOPE)
endfunction()

function(wdt_windows_names package version suffix)
    set(folder ${package}-${version}${suffix})
    set(WDT_WINDOWS_FOLDER_NAME ${folder} PARENT_SCOPE)
    set(WDT_WINDOWS_ZIP ${folder}.zip PARENT_SCOPE)
    set(WDT_WINDOWS_INSTALLER ${folder}-setup.exe PARENT_SCOPE)
    set(WDT_WINDOWS_SIGNED_ZIP ${folder}-signed.zip PARENT_SCOPE)
    set(WDT_WINDOWS_SIGNED_INSTALLER ${folder}-setup-signed.exe PARENT_SCOPE)
    set(WDT_WINDOWS_PACKAGES ${folder}.zip ${folder}-setup.exe ${folder}-signed.zip ${folder}-setup-signed.exe
        PARENT_SCOPE)
endfunction()

function(wdt_package_time source_dir variable)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(time_stamp $ENV{SOURCE_DATE_EPOCH})
    else()
        execute_process(COMMAND git -C ${source_dir} log -1 --format=%ct
            OUTPUT_VARIABLE time_stamp OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
        if(NOT status EQUAL 0 OR time_stamp STREQUAL "")
            file(STRINGS ${source_dir}/packaging/changelog release_lines REGEX "^ -- .*  " LIMIT_COUNT 1)
            string(REGEX REPLACE "^ -- .*  " "" release_date "${release_lines}")
            execute_process(COMMAND date -d "${release_date}" +%s
                OUTPUT_VARIABLE time_stamp OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        endif()
    endif()
    if(NOT time_stamp MATCHES "^[0-9]+$")
        message(FATAL_ERROR "No time stamp for the packages: '${time_stamp}'")
    endif()
    set(${variable} ${time_stamp} PARENT_SCOPE)
endfunction()
