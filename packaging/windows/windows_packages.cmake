# What an operator downloads, made by CPack from the install layout above:
#
#   packages/watchdog-tester-<version>-win32.zip         the folder, zipped
#   packages/watchdog-tester-<version>-win32-setup.exe   the installer
#   packages/SHA256SUMS                                  their checksums
#   packages/BUILD-INFO.txt                              the commit and the
#                                                        tools they came from
#
# (CPack's External generator leaves its own description of the zip beside
# it too, a .json.)
#
# Both are reproducible: the same commit, built with the same tools (those
# BUILD-INFO.txt names), gives the same bytes wherever and whenever it is
# built. Every file carries the time SOURCE_DATE_EPOCH names (the commit's,
# unless set), and neither package holds an owner, a build path or a time of
# its own:
# - The zip is made by the project's own script (zip.cmake, through CPack's
#   External generator), sorted, without directory entries or extra fields.
#   CPack's ZIP generator would record the building user's ids in every
#   entry, so the same commit built by another user would give another zip.
# - The installer comes from CPack's NSIS generator with the project's own
#   template (NSIS.template.in); the files it installs and removes are listed
#   from what CPack staged (windows_package_files.cmake).
set(CPACK_GENERATOR "External;NSIS")
set(CPACK_PACKAGE_NAME ${WDT_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${WDT_PUBLISHER}")
set(CPACK_PACKAGE_FILE_NAME ${WDT_WINDOWS_PACKAGE_NAME})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${WDT_PRODUCT_NAME}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
# Everything in one tree: the install components mean nothing on Windows.
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_MONOLITHIC_INSTALL ON)

# Facts the generators' scripts and the installer read (CPack hands on only
# variables named CPACK_*).
set(CPACK_WDT_PRODUCT_NAME "${WDT_PRODUCT_NAME}")
set(CPACK_WDT_APP_ID ${WDT_APP_ID})
set(CPACK_WDT_COPYRIGHT "${WDT_COPYRIGHT}")
set(CPACK_WDT_PROGRAM ${WDT_PACKAGE_NAME}.exe)
set(CPACK_WDT_SOFTBOARD_LAUNCHER "${WDT_SOFTBOARD_DIR}/${WDT_PACKAGE_NAME}-softboard.exe")
set(CPACK_WDT_ICON ${icon})
set(CPACK_WDT_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_WDT_QT_RECIPE ${qt_recipe})
find_program(WDT_ZIP zip REQUIRED)
set(CPACK_WDT_ZIP ${WDT_ZIP})

set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows_package_options.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/windows_package_files.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/windows_package_sums.cmake)

set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/zip.cmake)

# The project's installer script, in place of CPack's own template.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
find_program(WDT_MAKENSIS makensis REQUIRED)
set(CPACK_NSIS_EXECUTABLE ${WDT_MAKENSIS})
# Warnings are errors; the script is UTF-8.
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "V2;WX;INPUTCHARSET UTF8")

include(CPack)
