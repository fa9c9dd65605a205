# Read by cpack before each of its generators runs: what depends on the
# package's version (set here, so that a version given to cpack with -D
# reaches all of it), on the generator, and on whether the packages are
# signed (scripts/sign-windows.sh sets CPACK_WDT_SIGNATURES, see
# windows_signing.cmake).

include(${CMAKE_CURRENT_LIST_DIR}/windows_version.cmake)
wdt_windows_version(${CPACK_PACKAGE_VERSION} CPACK_WDT_WINDOWS_VERSION)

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
