# Signed Windows packages (scripts/sign-windows.sh): cpack, run again on a
# Windows build with
#   CPACK_WDT_SIGNATURES     the folder of the detached signatures
#   CPACK_WDT_SIGN_CERT, CPACK_WDT_SIGN_KEY, CPACK_WDT_SIGN_TIMESTAMP
#                            to sign with (none: attach the signatures)
#   CPACK_WDT_SIGN_CAFILE    the certificate authorities an attached
#                            signature is checked against (none: the
#                            system's)
# signs, or attaches the signatures of, both programs in the staged folder
# (windows_package_files.cmake), the uninstaller as makensis writes it (the
# installer template's !uninstfinalize) and the installer
# (windows_package_sums.cmake). Every file is signed once, and the next
# package to hold it gets the same signature attached, so the signed zip and
# installer hold the same signed programs; with the signatures alone, anyone
# gets the same signed files from the same unsigned build.

set(CPACK_WDT_UNINSTALLER_FINALIZE "")
if(NOT CPACK_WDT_SIGNATURES)
    return()
endif()

find_program(WDT_OSSLSIGNCODE osslsigncode REQUIRED)
set(wdt_sign_arguments
    -DWDT_OSSLSIGNCODE=${WDT_OSSLSIGNCODE}
    "-DWDT_SIGN_CERT=${CPACK_WDT_SIGN_CERT}" "-DWDT_SIGN_KEY=${CPACK_WDT_SIGN_KEY}"
    "-DWDT_SIGN_TIMESTAMP=${CPACK_WDT_SIGN_TIMESTAMP}" "-DWDT_SIGN_DESCRIPTION=${CPACK_WDT_PRODUCT_NAME}"
    "-DWDT_SIGN_CAFILE=${CPACK_WDT_SIGN_CAFILE}")

# wdt_sign(FILE NAME): signs FILE, or attaches the signature saved for it as
# NAME.sig in the signatures folder.
function(wdt_sign file name)
    execute_process(COMMAND ${CMAKE_COMMAND} ${wdt_sign_arguments}
            "-DWDT_SIGN_FILE=${file}" "-DWDT_SIGNATURE=${CPACK_WDT_SIGNATURES}/${name}.sig"
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/sign_file.cmake
        COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# The uninstaller, signed as makensis writes it (%1 is its file).
set(finalize_command "\"${CMAKE_COMMAND}\"")
foreach(argument IN LISTS wdt_sign_arguments ITEMS "-DWDT_SIGNATURE=${CPACK_WDT_SIGNATURES}/uninstall.exe.sig")
    string(APPEND finalize_command " \"${argument}\"")
endforeach()
string(APPEND finalize_command " \"-DWDT_SIGN_FILE=%1\" -P \"${CMAKE_CURRENT_LIST_DIR}/sign_file.cmake\"")
set(CPACK_WDT_UNINSTALLER_FINALIZE "!uninstfinalize '${finalize_command}'")
