# Checks that a broken or hostile device library never crashes the program
# or loses a line.

# Random library answers for every step, each compared with the model in
# stepmodel.h. The seed is fixed: RANDOM_SEED=<n> picks another, and
# RANDOM_SCALE=<n> tries n times as many answers.
# Not on Windows: the model reads library text as UTF-8, the 8-bit code page
# of the Linux locales; Windows reads it in its ANSI code page.
if(NOT WIN32)
    wdt_add_test(tst_randomsteps SOURCES tst_randomsteps.cpp stepmodel.h LABEL random)
    set_tests_properties(tst_randomsteps PROPERTIES TIMEOUT 600)
endif()

# Bytes the 8-bit code page cannot map, under a UTF-8 locale and the C locale.
# Not on Windows: it reads the C library's locale (langinfo.h), and Windows
# reads 8-bit text in its ANSI code page, which maps most of these bytes.
if(NOT WIN32)
    wdt_add_test(tst_librarytext SOURCES tst_librarytext.cpp ENVIRONMENT LC_ALL=C.UTF-8)
    add_test(NAME tst_librarytext_clocale COMMAND tst_librarytext)
    set_tests_properties(tst_librarytext_clocale PROPERTIES ENVIRONMENT "${WDT_TEST_ENVIRONMENT};LC_ALL=C" LABELS unit)
endif()

# A library that writes past the end of every buffer it is handed.
wdt_add_test(tst_overrunninglibrary SOURCES tst_overrunninglibrary.cpp)
target_compile_definitions(tst_overrunninglibrary PRIVATE GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden")
