# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Checks that a broken or hostile device library never crashes the program
# or loses a line.

# Library text is 8-bit text in the system's code page: UTF-8 in the Linux
# locales, the ANSI code page on Windows, which wine takes from the locale it
# is started in. Under CTest the Windows suites run in the caller's locale;
# tests/windows/codepages.sh runs them again under 1252 (en_US) and
# 932 (ja_JP), each in a wine prefix of its own.

# Random library answers for every step, each compared with the model in
# stepmodel.h, which reads library text in the same code page as the program
# but without Qt. The seed is fixed: RANDOM_SEED=<n> picks another, and
# RANDOM_SCALE=<n> tries n times as many answers.
wdt_add_test(tst_randomsteps SOURCES tst_randomsteps.cpp stepmodel.h LABEL random)
set_tests_properties(tst_randomsteps PROPERTIES TIMEOUT 600)

# What the message shows of text in the code page: its characters, and the
# bytes it cannot map. On Linux under a UTF-8 locale and the C locale (Qt
# reads UTF-8 in both); on Windows with cases for 1252 and 932.
if(WIN32)
    wdt_add_test(tst_librarytext SOURCES tst_librarytext.cpp)
else()
    wdt_add_test(tst_librarytext SOURCES tst_librarytext.cpp ENVIRONMENT LC_ALL=C.UTF-8)
    add_test(NAME tst_librarytext_clocale COMMAND tst_librarytext)
    set_tests_properties(tst_librarytext_clocale PROPERTIES ENVIRONMENT "${WDT_TEST_ENVIRONMENT};LC_ALL=C" LABELS unit)
endif()

# A library that writes past the end of every buffer it is handed.
wdt_add_test(tst_overrunninglibrary SOURCES tst_overrunninglibrary.cpp)
target_compile_definitions(tst_overrunninglibrary PRIVATE GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden")
