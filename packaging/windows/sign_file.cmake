# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Gives one Windows program an Authenticode signature (SHA-256), in place:
#
#   cmake -DWDT_SIGN_FILE=FILE -DWDT_SIGNATURE=SIG [-DWDT_SIGN_CERT=PEM
#         -DWDT_SIGN_KEY=PEM [-DWDT_SIGN_TIMESTAMP=URL] -DWDT_SIGN_DESCRIPTION=TEXT]
#         [-DWDT_SIGN_CAFILE=PEM] -DWDT_OSSLSIGNCODE=PROGRAM -P sign_file.cmake
#
# When SIG exists, its signature is attached to FILE: the signed file is then
# the one the signing made, byte for byte, as long as FILE is the same
# unsigned file. osslsigncode checks the attached signature, and its time
# stamp, against the certificate authorities in WDT_SIGN_CAFILE (the
# system's when none is named). Otherwise FILE is signed with the
# certificate and key, time-stamped by the server at WDT_SIGN_TIMESTAMP when
# one is named, and the signature is written to SIG (DER) for others to
# attach.
foreach(required IN ITEMS WDT_SIGN_FILE WDT_SIGNATURE WDT_OSSLSIGNCODE)
    if(NOT ${required})
        message(FATAL_ERROR "sign_file.cmake needs ${required}")
    endif()
endforeach()
set(signed "${WDT_SIGN_FILE}.signed")
file(REMOVE "${signed}")
if(EXISTS "${WDT_SIGNATURE}")
    set(authorities)
    if(WDT_SIGN_CAFILE)
        set(authorities -CAfile ${WDT_SIGN_CAFILE} -TSA-CAfile ${WDT_SIGN_CAFILE})
    endif()
    execute_process(COMMAND ${WDT_OSSLSIGNCODE} attach-signature -sigin ${WDT_SIGNATURE} ${authorities}
            -in ${WDT_SIGN_FILE} -out ${signed}
        OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    set(what "attaching ${WDT_SIGNATURE} to")
else()
    if(NOT WDT_SIGN_CERT OR NOT WDT_SIGN_KEY)
        message(FATAL_ERROR "No signature ${WDT_SIGNATURE} to attach, and no certificate and key to sign with")
    endif()
    set(timestamp)
    if(WDT_SIGN_TIMESTAMP)
        set(timestamp -ts ${WDT_SIGN_TIMESTAMP})
    endif()
    execute_process(COMMAND ${WDT_OSSLSIGNCODE} sign -certs ${WDT_SIGN_CERT} -key ${WDT_SIGN_KEY} -h sha256
            -n "${WDT_SIGN_DESCRIPTION}" ${timestamp} -in ${WDT_SIGN_FILE} -out ${signed}
        OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    if(status EQUAL 0)
        get_filename_component(signature_folder "${WDT_SIGNATURE}" DIRECTORY)
        file(MAKE_DIRECTORY "${signature_folder}")
        execute_process(COMMAND ${WDT_OSSLSIGNCODE} extract-signature -in ${signed} -out ${WDT_SIGNATURE}
            OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    endif()
    set(what "signing")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "osslsigncode failed ${what} ${WDT_SIGN_FILE}:\n${output}")
endif()
file(RENAME "${signed}" "${WDT_SIGN_FILE}")
