# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# wdt_reader_page(READER VARIABLE): the operator's page of one reader
# (windows: the Windows folder's README.txt; linux: the Debian package's
# README.md), made from the lines of README.md written for that reader
# (packaging/readerpage.awk), into VARIABLE. The build is configured again
# when README.md changes.
function(wdt_reader_page reader variable)
    set(source ${PROJECT_SOURCE_DIR}/README.md)
    set(filter ${PROJECT_SOURCE_DIR}/packaging/readerpage.awk)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source} ${filter})
    execute_process(COMMAND awk -v reader=${reader} -v version=${PROJECT_VERSION} -f ${filter} ${source}
        OUTPUT_VARIABLE page RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR page STREQUAL "")
        message(FATAL_ERROR "No ${reader} page could be made from ${source}")
    endif()
    set(${variable} "${page}" PARENT_SCOPE)
endfunction()
