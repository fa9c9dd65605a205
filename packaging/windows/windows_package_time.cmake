# The one time stamp of every file in the Windows packages, in time_stamp:
# SOURCE_DATE_EPOCH when set, else the time of the commit the source is at,
# else the date of the latest release in packaging/changelog.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(time_stamp $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git -C ${CPACK_WDT_SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE time_stamp OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR time_stamp STREQUAL "")
        file(STRINGS ${CPACK_WDT_SOURCE_DIR}/packaging/changelog release_lines REGEX "^ -- .*  " LIMIT_COUNT 1)
        string(REGEX REPLACE "^ -- .*  " "" release_date "${release_lines}")
        execute_process(COMMAND date -d "${release_date}" +%s
            OUTPUT_VARIABLE time_stamp OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endif()
endif()
if(NOT time_stamp MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No time stamp for the packages: '${time_stamp}'")
endif()
