# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The documents of the Windows folder, with Windows line ends: README.txt,
# the Windows operator's page (README.md's lines for that reader, under a
# title that names the version, and with the version in the file names it
# gives), THIRD-PARTY-NOTICES.txt (which Qt and which compiler runtime are
# inside, from which source, under which licence) and the licenses folder
# with the licence texts they refer to. Sets WDT_QT_RECIPE, the file that
# records what the Qt for Windows was built from.

# The Debian package version of `package` on this machine, in `variable`.
function(wdt_package_version variable package)
    execute_process(COMMAND dpkg-query -W -f=\${Version} ${package}
        OUTPUT_VARIABLE version RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR version STREQUAL "")
        message(FATAL_ERROR "The Debian package ${package} is not installed")
    endif()
    set(${variable} ${version} PARENT_SCOPE)
endfunction()

# What the Qt for Windows was built from, as its install records it
# ("qt6-base 6.4.2+dfsg-10 for i686-w64-mingw32"), and Debian's copyright
# record of that same source, which the host's Qt packages carry.
get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
set(WDT_QT_RECIPE ${qt_prefix}/share/watchdog-tester/recipe)
file(STRINGS ${WDT_QT_RECIPE} qt_recipe_line LIMIT_COUNT 1 REGEX "^qt6-base [^ ]+ for ")
string(REGEX REPLACE "^qt6-base ([^ ]+) for .*" "\\1" QT_SOURCE_VERSION "${qt_recipe_line}")
if(QT_SOURCE_VERSION STREQUAL "")
    message(FATAL_ERROR "No Qt source version in ${WDT_QT_RECIPE}")
endif()
wdt_package_version(host_qt_version libqt6core6)
if(NOT host_qt_version STREQUAL QT_SOURCE_VERSION)
    message(FATAL_ERROR "The Qt for Windows was built from qt6-base ${QT_SOURCE_VERSION}, but the copyright "
                        "record at hand is that of ${host_qt_version}")
endif()
string(REGEX REPLACE "\\+.*" "" QT_VERSION ${QT_SOURCE_VERSION})
wdt_package_version(GCC_VERSION gcc-mingw-w64-i686-posix-runtime)
string(REGEX REPLACE "-.*" "" GCC_VERSION ${GCC_VERSION})
wdt_package_version(MINGW_VERSION mingw-w64-i686-dev)
string(REGEX REPLACE "-.*" "" MINGW_VERSION ${MINGW_VERSION})

set(documents ${CMAKE_CURRENT_BINARY_DIR}/documents)
configure_file(THIRD-PARTY-NOTICES.txt.in ${documents}/THIRD-PARTY-NOTICES.txt @ONLY NEWLINE_STYLE CRLF)

include(${PROJECT_SOURCE_DIR}/packaging/readerpage.cmake)
wdt_reader_page(windows readme)
set(title "${WDT_PRODUCT_NAME} ${PROJECT_VERSION} for Windows")
string(REGEX REPLACE "." "=" underline "${title}")
file(CONFIGURE OUTPUT ${documents}/README.txt CONTENT "${title}\n${underline}\n\n${readme}" @ONLY
    NEWLINE_STYLE CRLF)

# Debian's copyright records of what the folder holds, and every licence text
# they name by its place on a Debian system (/usr/share/common-licenses/X
# becomes licenses/common/X.txt). Copied as they are, but for the line ends.
function(wdt_copy_with_crlf source destination)
    file(READ ${source} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${destination} "${text}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

set(licenses ${documents}/licenses)
file(REMOVE_RECURSE ${licenses})
set(records
    /usr/share/doc/libqt6core6/copyright Qt
    /usr/share/doc/gcc-mingw-w64-i686-posix-runtime/copyright compiler-runtime
    /usr/share/doc/mingw-w64-i686-dev/copyright mingw-w64)
set(common_licenses)
while(records)
    list(POP_FRONT records record folder)
    wdt_copy_with_crlf(${record} ${licenses}/${folder}/copyright.txt)
    file(STRINGS ${record} named REGEX "/usr/share/common-licenses/")
    string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]" named "${named}")
    list(APPEND common_licenses ${named})
endwhile()
list(REMOVE_DUPLICATES common_licenses)
foreach(license IN LISTS common_licenses)
    get_filename_component(name ${license} NAME)
    wdt_copy_with_crlf(${license} ${licenses}/common/${name}.txt)
endforeach()

install(FILES ${documents}/README.txt ${documents}/THIRD-PARTY-NOTICES.txt DESTINATION ${WDT_PROGRAM_DIR})
install(DIRECTORY ${licenses} DESTINATION ${WDT_PROGRAM_DIR})

# The tester's own licence: the tree's licence text with its copyright line
# filled in, which the installer also shows.
include(${PROJECT_SOURCE_DIR}/cmake/license_text.cmake)
wdt_license_text(license_terms license_notice)
string(REPLACE "\n" "\r\n" license_notice "${license_notice}")
file(WRITE ${documents}/${WDT_LICENSE_FILE} "${license_notice}")
install(FILES ${documents}/${WDT_LICENSE_FILE} DESTINATION ${WDT_PROGRAM_DIR})
