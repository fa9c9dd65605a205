# Run by cpack after each generator: a signed installer gets its signature
# (windows_signing.cmake); then the checksums of the packages made so far
# (SHA256SUMS, as an operator compares a download with them:
# `sha256sum --ignore-missing -c SHA256SUMS`), and BUILD-INFO.txt, which names
# the commit and the versions of every tool that shapes the Windows files, so
# that a rebuild elsewhere knows what it must match to give the same bytes.
set(packages ${CPACK_PACKAGE_DIRECTORY})
set(name ${CPACK_WDT_FOLDER_NAME})

include(${CMAKE_CURRENT_LIST_DIR}/windows_signing.cmake)
if(CPACK_WDT_SIGNATURES AND CPACK_GENERATOR STREQUAL "NSIS")
    list(GET CPACK_PACKAGE_FILES 0 installer)
    wdt_sign(${installer} ${name}-setup.exe)
endif()
execute_process(COMMAND git -C ${CPACK_WDT_SOURCE_DIR} describe --always --dirty
    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0)
    set(described "a source folder outside git")
endif()

set(sums "# ${CPACK_PACKAGE_NAME} ${CPACK_PACKAGE_VERSION} for Windows, built from ${described}\n")
# The packages this generator has just made (cpack copies them into the
# package folder only after this script), and those of earlier ones.
foreach(package_name IN ITEMS ${name}.zip ${name}-setup.exe ${name}-signed.zip ${name}-setup-signed.exe)
    set(package ${packages}/${package_name})
    foreach(made IN LISTS CPACK_PACKAGE_FILES)
        get_filename_component(made_name ${made} NAME)
        if(made_name STREQUAL package_name)
            set(package ${made})
        endif()
    endforeach()
    if(EXISTS ${package})
        file(SHA256 ${package} sum)
        string(APPEND sums "${sum}  ${package_name}\n")
    endif()
endforeach()
file(WRITE ${packages}/SHA256SUMS "${sums}")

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
include(${CMAKE_CURRENT_LIST_DIR}/windows_package_time.cmake)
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
