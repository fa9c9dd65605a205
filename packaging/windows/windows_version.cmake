# wdt_windows_version(VERSION VARIABLE): VERSION (one to four numbers) as
# Windows' version information writes it, four numbers: 1.0 is 1.0.0.0.
# The programs' resources (at configure time) and the installer (when cpack
# runs, so that a version given to cpack reaches it) both take it from here.
function(wdt_windows_version version variable)
    if(NOT version MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
        message(FATAL_ERROR "The version '${version}' is not one to four numbers")
    endif()
    string(REPLACE "." ";" parts "${version}")
    list(LENGTH parts length)
    while(length LESS 4)
        list(APPEND parts 0)
        math(EXPR length "${length} + 1")
    endwhile()
    list(JOIN parts "." four_numbers)
    set(${variable} ${four_numbers} PARENT_SCOPE)
endfunction()
