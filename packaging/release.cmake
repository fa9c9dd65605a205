# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The release being packaged: its version is the project's, and the latest
# entry of packaging/changelog must say the same. Sets WDT_RELEASE_DATE
# (YYYY-MM-DD) to that entry's date, for the metainfo and the manual pages.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog changelog_lines)
list(GET changelog_lines 0 changelog_head)
if(NOT changelog_head MATCHES "^watchdog-tester \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog: the latest entry must be for version ${PROJECT_VERSION}: ${changelog_head}")
endif()
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        set(day ${CMAKE_MATCH_1})
        set(year ${CMAKE_MATCH_3})
        set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
        list(FIND months ${CMAKE_MATCH_2} month)
        if(month EQUAL -1)
            message(FATAL_ERROR "packaging/changelog: no such month: ${CMAKE_MATCH_2}")
        endif()
        math(EXPR month "${month} + 1")
        string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
        string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
        set(WDT_RELEASE_DATE ${year}-${month}-${day})
        break()
    endif()
endforeach()
if(NOT WDT_RELEASE_DATE)
    message(FATAL_ERROR "packaging/changelog: no date in the latest entry")
endif()
