# Read by cpack before each of its generators runs: what depends on the
# package's version (set here, so that a version given to cpack with -D
# reaches all of it), on the generator, and on whether the packages are
# signed (scripts/sign-windows.sh sets CPACK_WDT_SIGNATURES, see
# windows_signing.cmake).

# The version as Windows' version information writes it: four numbers.
if(NOT CPACK_PACKAGE_VERSION MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
    message(FATAL_ERROR "The version '${CPACK_PACKAGE_VERSION}' is not one to four numbers")
endif()
string(REPLACE "." ";" version_parts "${CPACK_PACKAGE_VERSION}")
list(LENGTH version_parts version_length)
while(version_length LESS 4)
    list(APPEND version_parts 0)
    math(EXPR version_length "${version_length} + 1")
endwhile()
list(JOIN version_parts "." CPACK_WDT_WINDOWS_VERSION)

# The folder in the zip; the zip is named after it, the installer adds
# -setup, and signed packages add -signed.
set(CPACK_WDT_FOLDER_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-win32")
set(CPACK_PACKAGE_FILE_NAME "${CPACK_WDT_FOLDER_NAME}")
if(CPACK_GENERATOR STREQUAL "NSIS")
    string(APPEND CPACK_PACKAGE_FILE_NAME -setup)
endif()
if(CPACK_WDT_SIGNATURES)
    string(APPEND CPACK_PACKAGE_FILE_NAME -signed)
endif()

# The software board's launcher under the install folder, as the installer's
# shortcut names it.
string(REPLACE "/" "\\" CPACK_WDT_SOFTBOARD_LAUNCHER_PATH "${CPACK_WDT_SOFTBOARD_LAUNCHER}")

include(${CMAKE_CURRENT_LIST_DIR}/windows_signing.cmake)
