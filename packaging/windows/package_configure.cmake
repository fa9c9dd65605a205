# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# wdt_configure_packages(ICON FILE QT_RECIPE FILE): what an operator
# downloads, set up for CPack when the build is configured, from the install
# layout above (ICON the installer's icon, QT_RECIPE the record of what the
# Qt for Windows was built from):
#
#   packages/<name>.zip          the folder, zipped
#   packages/<name>-setup.exe    the installer
#   packages/SHA256SUMS          their checksums
#   packages/BUILD-INFO.txt      the commit and the tools they came from
#
# where <name> is <package>-<version><suffix> (package_names.cmake).
#
# Both are reproducible: the same commit, built with the same tools (those
# BUILD-INFO.txt names), gives the same bytes wherever and whenever it is
# built. Every file carries the time SOURCE_DATE_EPOCH names (the commit's,
# unless set), and neither package holds an owner, a build path or a time of
# its own:
# - The zip is made by the project's own script through CPack's External
#   generator, sorted, without directory entries or extra fields. CPack's ZIP
#   generator would record the building user's ids in every entry, so the
#   same commit built by another user would give another zip.
# - The installer comes from CPack's NSIS generator with the project's own
#   template (NSIS.template.in).
#
# cpack then runs, for each generator in turn:
#   package_start.cmake      the names for the version cpack is given
#   package_stage.cmake      on the staged folder: signing, times, the
#                            installer's list of files
#   package_zip.cmake        the zip (External generator); or makensis on
#                            the template, which signs the uninstaller and
#                            the installer when asked (NSIS generator)
#   package_checksums.cmake  SHA256SUMS and BUILD-INFO.txt
function(wdt_configure_packages)
    cmake_parse_arguments(ARG "" "ICON;QT_RECIPE" "" ${ARGN})
    set(CPACK_GENERATOR "External;NSIS")
    set(CPACK_PACKAGE_NAME ${WDT_PACKAGE_NAME})
    set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
    set(CPACK_PACKAGE_VENDOR "${WDT_PUBLISHER}")
    set(CPACK_PACKAGE_INSTALL_DIRECTORY "${WDT_PRODUCT_NAME}")
    set(CPACK_PACKAGE_DIRECTORY ${WDT_PACKAGES_DIR})
    # Everything in one tree: the install components mean nothing on Windows.
    set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
    set(CPACK_MONOLITHIC_INSTALL ON)

    # Facts the scripts and the template read (CPack hands on only variables
    # named CPACK_*).
    set(CPACK_WDT_PRODUCT_NAME "${WDT_PRODUCT_NAME}")
    set(CPACK_WDT_SOFTBOARD_ENTRY_NAME "${WDT_SOFTBOARD_ENTRY_NAME}")
    set(CPACK_WDT_PACKAGE_SUFFIX ${WDT_WINDOWS_PACKAGE_SUFFIX})
    set(CPACK_WDT_APP_ID ${WDT_APP_ID})
    set(CPACK_WDT_COPYRIGHT "${WDT_COPYRIGHT}")
    set(CPACK_WDT_LICENSE ${WDT_LICENSE})
    set(CPACK_WDT_LICENSE_FILE ${WDT_LICENSE_FILE})
    set(CPACK_WDT_PROGRAM ${WDT_PROGRAM_FILE})
    set(CPACK_WDT_SOFTBOARD_LAUNCHER ${WDT_LAUNCHER_FILE})
    set(CPACK_WDT_UNINSTALLER ${WDT_UNINSTALLER_FILE})
    set(CPACK_WDT_ICON ${ARG_ICON})
    set(CPACK_WDT_QT_RECIPE ${ARG_QT_RECIPE})
    set(CPACK_WDT_SOURCE_DIR ${PROJECT_SOURCE_DIR})
    set(CPACK_WDT_SIGN_SCRIPT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/sign_file.cmake)
    find_program(WDT_ZIP zip REQUIRED)
    set(CPACK_WDT_ZIP ${WDT_ZIP})

    set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/package_start.cmake)
    set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/package_stage.cmake)
    set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/package_checksums.cmake)

    set(CPACK_EXTERNAL_ENABLE_STAGING ON)
    set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/package_zip.cmake)

    # The project's installer script, in place of CPack's own template.
    set(CPACK_MODULE_PATH ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    find_program(WDT_MAKENSIS makensis REQUIRED)
    set(CPACK_NSIS_EXECUTABLE ${WDT_MAKENSIS})
    # Warnings are errors; the script is UTF-8.
    set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "V2;WX;INPUTCHARSET UTF8")

    include(CPack)
endfunction()
