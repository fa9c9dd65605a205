# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Run by cpack once the install tree is staged, before each generator makes
# its package from it (CPACK_PRE_BUILD_SCRIPTS): signed programs in a signed
# package, the same times and permissions wherever it is built, and, for the
# installer, names Windows accepts and the list of what it installs and
# removes (payload.nsh).

include(${CMAKE_CURRENT_LIST_DIR}/package_names.cmake)
set(staged ${CPACK_TEMPORARY_DIRECTORY})

# Signed packages hold signed programs: each is signed once, and the next
# package to hold it gets the same signature attached (sign_file.cmake), so
# the signed zip and installer hold the same signed programs.
if(CPACK_WDT_SIGNATURES)
    foreach(program IN ITEMS ${CPACK_WDT_PROGRAM} ${CPACK_WDT_SOFTBOARD_LAUNCHER})
        execute_process(COMMAND ${CMAKE_COMMAND}
                -DWDT_OSSLSIGNCODE=${CPACK_WDT_OSSLSIGNCODE} "-DWDT_SIGN_DESCRIPTION=${CPACK_WDT_PRODUCT_NAME}"
                "-DWDT_SIGN_CERT=${CPACK_WDT_SIGN_CERT}" "-DWDT_SIGN_KEY=${CPACK_WDT_SIGN_KEY}"
                "-DWDT_SIGN_TIMESTAMP=${CPACK_WDT_SIGN_TIMESTAMP}" "-DWDT_SIGN_CAFILE=${CPACK_WDT_SIGN_CAFILE}"
                "-DWDT_SIGNATURE=${CPACK_WDT_SIGNATURES}/${program}.sig" "-DWDT_SIGN_FILE=${staged}/${program}"
                -P ${CMAKE_CURRENT_LIST_DIR}/sign_file.cmake
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endif()
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE ${staged} ${staged}/*)
file(GLOB_RECURSE files RELATIVE ${staged} ${staged}/*)
list(REMOVE_ITEM folders ${files})
list(SORT folders)
list(SORT files)
if(NOT files)
    message(FATAL_ERROR "Nothing was staged in ${staged}")
endif()

file(CHMOD_RECURSE ${staged}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# One time for every file; CMake can set a file's time only to now, touch
# sets the one given.
wdt_package_time(${CPACK_WDT_SOURCE_DIR} time_stamp)
execute_process(COMMAND touch --no-dereference --date=@${time_stamp} . ${folders} ${files}
    WORKING_DIRECTORY ${staged} COMMAND_ERROR_IS_FATAL ANY)

if(NOT CPACK_GENERATOR STREQUAL "NSIS")
    return()
endif()

# Names Windows accepts, none twice in different case, and none the name of
# the installer's own uninstaller.
set(lowered)
foreach(path IN LISTS folders files)
    string(TOLOWER "${path}" lower)
    if(lower MATCHES [=[[<>:"\|?*]|[ .]$|[ .]/|(^|/)(con|prn|aux|nul|com[1-9]|lpt[1-9])(\.[^/]*)?(/|$)]=])
        message(FATAL_ERROR "A name Windows does not allow: ${path}")
    endif()
    list(FIND lowered "${lower}" seen)
    if(NOT seen EQUAL -1)
        message(FATAL_ERROR "Names that differ in case only are one name on Windows: ${path}")
    endif()
    list(APPEND lowered "${lower}")
endforeach()
string(TOLOWER "${CPACK_WDT_UNINSTALLER}" uninstaller)
list(FIND lowered "${uninstaller}" found)
if(NOT found EQUAL -1)
    message(FATAL_ERROR "The folder holds an ${CPACK_WDT_UNINSTALLER}, the name of the installer's own uninstaller")
endif()

# A path under $INSTDIR with Windows' separators, $ doubled: it starts a
# variable in the strings an installer reads at run time.
function(installed_path variable path)
    string(REPLACE "$" "$$" path "${path}")
    string(REPLACE "/" "\\" path "${path}")
    if(path STREQUAL "")
        set(${variable} "$INSTDIR" PARENT_SCOPE)
    else()
        set(${variable} "$INSTDIR\\${path}" PARENT_SCOPE)
    endif()
endfunction()

# The folder's size as Apps & features shows it, rounded up file by file.
set(kib 0)
foreach(file IN LISTS files)
    file(SIZE ${staged}/${file} size)
    math(EXPR kib "${kib} + (${size} + 1023) / 1024")
endforeach()

set(payload "; The staged folder's files, listed by package_stage.cmake.\n")
string(APPEND payload "!define PAYLOAD_KIB ${kib}\n\n!macro InstallPayload\n")
# File reads its path at build time, relative to the staged folder: a POSIX
# absolute path starts with '/', the mark of File's own options.
string(APPEND payload "    !cd \"${staged}\"\n")
# The top folder, then each folder (empty ones too) with its own files.
foreach(folder IN ITEMS "" ${folders})
    installed_path(target "${folder}")
    string(APPEND payload "    SetOutPath \"${target}\"\n")
    foreach(file IN LISTS files)
        get_filename_component(file_folder "${file}" DIRECTORY)
        if(file_folder STREQUAL folder)
            string(APPEND payload "    File \"${file}\"\n")
        endif()
    endforeach()
endforeach()
string(APPEND payload "!macroend\n\n!macro UninstallPayload\n")
foreach(file IN LISTS files)
    installed_path(target "${file}")
    string(APPEND payload "    Delete \"${target}\"\n")
endforeach()
# Deepest first: each folder is empty of the installer's files by the time
# it comes.
set(reversed ${folders})
list(REVERSE reversed)
foreach(folder IN LISTS reversed)
    installed_path(target "${folder}")
    string(APPEND payload "    RMDir \"${target}\"\n")
endforeach()
string(APPEND payload "!macroend\n")
file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/payload.nsh "${payload}")
