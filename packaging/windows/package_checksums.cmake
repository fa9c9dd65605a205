# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Run by cpack after each generator (CPACK_POST_BUILD_SCRIPTS): the
# checksums of the packages this cpack run has made (SHA256SUMS, as an
# operator compares a download with them: `sha256sum --ignore-missing -c
# SHA256SUMS`), and BUILD-INFO.txt, which names the commit and the versions
# of every tool that shapes the Windows files, so that a rebuild elsewhere
# knows what it must match to give the same bytes.
#
# CPack has no step after its last generator, so SHA256SUMS is written after
# each one, from the packages made so far in this run (cpack keeps the list
# from one generator to the next in a global property): after the last
# generator it names every package of the run and no other. BUILD-INFO.txt,
# the same for every generator, is written after the first.

include(${CMAKE_CURRENT_LIST_DIR}/package_names.cmake)
wdt_windows_names(${CPACK_PACKAGE_NAME} ${CPACK_PACKAGE_VERSION} "${CPACK_WDT_PACKAGE_SUFFIX}")
set(packages ${CPACK_PACKAGE_DIRECTORY})

# This generator's packages, as cpack copies them into the package folder
# after this script; not the description of the zip that the External
# generator writes beside it (a .json), which is no package.
foreach(made IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name ${made} NAME)
    if(name IN_LIST WDT_WINDOWS_PACKAGES)
        set_property(GLOBAL APPEND PROPERTY WDT_PACKAGES_MADE "${name}|${made}")
    endif()
endforeach()
get_property(made_in_run GLOBAL PROPERTY WDT_PACKAGES_MADE)

execute_process(COMMAND git -C ${CPACK_WDT_SOURCE_DIR} describe --always --dirty
    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0)
    set(described "a source folder outside git")
endif()

set(sums "# ${CPACK_PACKAGE_NAME} ${CPACK_PACKAGE_VERSION} for Windows, built from ${described}\n")
foreach(package IN LISTS made_in_run)
    string(REPLACE "|" ";" package "${package}")
    list(GET package 0 name)
    list(GET package 1 file)
    file(SHA256 ${file} sum)
    string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${packages}/SHA256SUMS "${sums}")

get_property(build_info_written GLOBAL PROPERTY WDT_BUILD_INFO_WRITTEN)
if(build_info_written)
    return()
endif()
set_property(GLOBAL PROPERTY WDT_BUILD_INFO_WRITTEN ON)

# name | Debian package whose version counts
set(tools
    "mingw-w64|mingw-w64-i686-dev"
    "GCC (mingw-w64, posix threads)|g++-mingw-w64-i686-posix"
    "binutils (mingw-w64)|binutils-mingw-w64-i686"
    "NSIS|nsis"
    "CMake|cmake"
    "zip|zip"
    "osslsigncode (signed packages)|osslsigncode"
    "librsvg (the icon's images)|librsvg2-bin"
    "icoutils (the icon)|icoutils")
wdt_package_time(${CPACK_WDT_SOURCE_DIR} time_stamp)
set(info "${CPACK_PACKAGE_NAME} ${CPACK_PACKAGE_VERSION} for Windows\n")
string(APPEND info "Source: ${described}\n")
string(APPEND info "Time of every file (SOURCE_DATE_EPOCH): ${time_stamp}\n")
file(STRINGS ${CPACK_WDT_QT_RECIPE} qt_recipe LIMIT_COUNT 1)
string(APPEND info "Qt: ${qt_recipe}, built by scripts/windows/build-qt.sh\n")
foreach(tool IN LISTS tools)
    string(REPLACE "|" ";" tool "${tool}")
    list(GET tool 0 name)
    list(GET tool 1 package)
    execute_process(COMMAND dpkg-query -W -f=\${Version} ${package}
        OUTPUT_VARIABLE version RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
        set(version "not installed")
    endif()
    string(APPEND info "${name}: ${package} ${version}\n")
endforeach()
file(WRITE ${packages}/BUILD-INFO.txt "${info}")
