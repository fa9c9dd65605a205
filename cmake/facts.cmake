# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The product's facts for the scripts and checks that work on a build: each
# is set where the build sets it, and written into the build folder as
# facts.sh, which they source, so that no script types a product's name, a
# file name or a version of its own.
#
#   wdt_fact(NAME VALUE)   a fact; VALUE may hold generator expressions
#   wdt_write_facts()      writes every fact as NAME='VALUE', one a line
#                          (called once, after every part of the build has
#                          said its facts)

function(wdt_fact name value)
    if(NOT name MATCHES "^WDT_[A-Z0-9_]+$")
        message(FATAL_ERROR "A fact's name is WDT_ and capitals: ${name}")
    endif()
    set_property(GLOBAL APPEND PROPERTY WDT_FACT_NAMES ${name})
    set_property(GLOBAL PROPERTY WDT_FACT_${name} "${value}")
endfunction()

function(wdt_write_facts)
    get_property(names GLOBAL PROPERTY WDT_FACT_NAMES)
    set(content "# The product's facts, written by CMake (cmake/facts.cmake) for the scripts\n")
    string(APPEND content "# and checks that work on this build. Sourced by bash; do not edit.\n")
    foreach(name IN LISTS names)
        get_property(value GLOBAL PROPERTY WDT_FACT_${name})
        # Single quotes hold anything but a single quote, which closes,
        # is escaped and opens again.
        string(REPLACE "'" "'\\''" value "${value}")
        string(APPEND content "${name}='${value}'\n")
    endforeach()
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/facts.sh CONTENT "${content}")
endfunction()
