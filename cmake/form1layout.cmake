# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The middle of each of Form1's controls, from the rows of
# console/form1layout.h, as facts for the checks and benchmarks that click
# them in the running program (xdotool, relative to the window):
# WDT_<NAME>_CENTER="X Y", e.g. WDT_BTNSTART_CENTER.
file(READ ${PROJECT_SOURCE_DIR}/console/form1layout.h layout)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/console/form1layout.h)
string(REGEX MATCHALL "X\\(([A-Za-z]+), *([0-9]+), *([0-9]+), *([0-9]+), *([0-9]+)\\)" rows "${layout}")
if(NOT rows)
    message(FATAL_ERROR "No control rows in console/form1layout.h")
endif()
foreach(row IN LISTS rows)
    string(REGEX MATCH "X\\(([A-Za-z]+), *([0-9]+), *([0-9]+), *([0-9]+), *([0-9]+)\\)" _ "${row}")
    string(TOUPPER ${CMAKE_MATCH_1} name)
    math(EXPR x "${CMAKE_MATCH_2} + ${CMAKE_MATCH_4} / 2")
    math(EXPR y "${CMAKE_MATCH_3} + ${CMAKE_MATCH_5} / 2")
    wdt_fact(WDT_${name}_CENTER "${x} ${y}")
endforeach()
