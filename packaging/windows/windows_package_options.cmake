# Read by cpack before each of its generators runs: what depends on the
# package's version (set here, so that a version given to cpack with -D
# reaches all of it) and on the generator.

# The version as Windows' version information writes it: four numbers.
string(REPLACE "." ";" version_parts "${CPACK_PACKAGE_VERSION}")
list(LENGTH version_parts version_length)
if(NOT CPACK_PACKAGE_VERSION MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
    message(FATAL_ERROR "The version '${CPACK_PACKAGE_VERSION}' is not one to four numbers")
endif()
while(version_length LESS 4)
    list(APPEND version_parts 0)
    math(EXPR version_length "${version_length} + 1")
endwhile()
list(JOIN version_parts "." CPACK_WDT_WINDOWS_VERSION)

# The installer is named as the zip, with -setup.
if(CPACK_GENERATOR STREQUAL "NSIS")
    string(APPEND CPACK_PACKAGE_FILE_NAME -setup)
endif()

# The software board's launcher under the install folder, as the installer's
# shortcut names it.
string(REPLACE "/" "\\" CPACK_WDT_SOFTBOARD_LAUNCHER_PATH "${CPACK_WDT_SOFTBOARD_LAUNCHER}")
