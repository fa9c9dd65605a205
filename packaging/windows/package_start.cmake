# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Read by cpack when each generator starts (CPACK_PROJECT_CONFIG_FILE): the
# names that depend on the version (worked out here, so that a version given
# to cpack with -D reaches all of them), on the generator, and on whether the
# packages are signed (scripts/sign-windows.sh gives CPACK_WDT_SIGNATURES,
# the folder of the detached signatures, and what to sign with).

include(${CMAKE_CURRENT_LIST_DIR}/package_names.cmake)
wdt_windows_version(${CPACK_PACKAGE_VERSION} CPACK_WDT_WINDOWS_VERSION)
wdt_windows_names(${CPACK_PACKAGE_NAME} ${CPACK_PACKAGE_VERSION} "${CPACK_WDT_PACKAGE_SUFFIX}")
set(CPACK_WDT_FOLDER_NAME ${WDT_WINDOWS_FOLDER_NAME})
# The unsigned installer's name: its detached signature is named after it.
set(CPACK_WDT_INSTALLER ${WDT_WINDOWS_INSTALLER})

# The file this generator makes, without the extension the generator adds.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(package_file ${WDT_WINDOWS_INSTALLER})
    set(signed_package_file ${WDT_WINDOWS_SIGNED_INSTALLER})
else()
    set(package_file ${WDT_WINDOWS_ZIP})
    set(signed_package_file ${WDT_WINDOWS_SIGNED_ZIP})
endif()
if(CPACK_WDT_SIGNATURES)
    set(package_file ${signed_package_file})
    # What signs a file (sign_file.cmake): the stage script signs the
    # programs with it, the installer template the uninstaller and itself.
    find_program(CPACK_WDT_OSSLSIGNCODE osslsigncode REQUIRED)
endif()
get_filename_component(CPACK_PACKAGE_FILE_NAME ${package_file} NAME_WLE)

# The software board's launcher under the install folder, as the installer's
# shortcut names it.
string(REPLACE "/" "\\" CPACK_WDT_SOFTBOARD_LAUNCHER_PATH "${CPACK_WDT_SOFTBOARD_LAUNCHER}")
