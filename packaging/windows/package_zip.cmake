# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Run by CPack's External generator on the staged folder
# (CPACK_EXTERNAL_PACKAGE_SCRIPT): the zip of it, with the folder itself at
# the top. Entries sorted by name, files only (no directory entries), no
# extra fields (owners, access times), and times in UTC: the zip depends on
# the files' names, bytes, times and permissions alone, which
# package_stage.cmake has made the same for every build.
# The staged folder, named as the zip's folder (a signed zip's file name has
# -signed, its folder not).
set(folder_name ${CPACK_WDT_FOLDER_NAME})
set(parent ${CPACK_TOPLEVEL_DIRECTORY})
if(NOT CPACK_TEMPORARY_DIRECTORY STREQUAL "${parent}/${folder_name}")
    file(REMOVE_RECURSE ${parent}/${folder_name})
    file(RENAME ${CPACK_TEMPORARY_DIRECTORY} ${parent}/${folder_name})
endif()
file(GLOB_RECURSE files RELATIVE ${parent} ${parent}/${folder_name}/*)
list(SORT files)
list(JOIN files "\n" listing)
set(list_file ${CPACK_TOPLEVEL_DIRECTORY}/zip-entries.txt)
file(WRITE ${list_file} "${listing}\n")
set(zip ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${CPACK_WDT_ZIP} -X -D -q -@ ${zip}
    INPUT_FILE ${list_file}
    WORKING_DIRECTORY ${parent}
    COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES ${zip})
