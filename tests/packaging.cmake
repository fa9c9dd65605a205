# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# The Debian packages, made by cpack from the Release build above
# (release_program, configured for /usr) into packages/, and checked as an
# operator would get them: what each one installs, its control fields, its
# desktop entries and metainfo, lintian, the licence they state, and run
# paths. Then the software board's launcher on its own. The checks read the
# packages' names and what they install from the facts that packaging/ gives.
wdt_fact(WDT_PACKAGES_DIR ${CMAKE_BINARY_DIR}/packages)
set(package_tests ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

add_test(NAME packages_built COMMAND ${package_tests}/build_packages.sh)
set_tests_properties(packages_built PROPERTIES FIXTURES_SETUP debian_packages)

add_test(NAME package_contents COMMAND ${package_tests}/package_contents.sh)
add_test(NAME package_control COMMAND ${package_tests}/package_control.sh)
add_test(NAME package_desktop_files COMMAND ${package_tests}/package_desktop_files.sh)
add_test(NAME package_lintian COMMAND ${package_tests}/package_lintian.sh)
add_test(NAME package_licence COMMAND ${package_tests}/package_licence.sh)
add_test(NAME package_no_run_path COMMAND ${package_tests}/package_no_run_path.sh)
# The software-board entry as installed, with a stand-in for the maker's
# library wherever the search reaches; and which folders the plain program's
# search reaches: LD_LIBRARY_PATH's, /usr/lib/<multiarch>, /usr/lib, and not
# /usr/local/lib, even after ldconfig.
add_test(NAME softboard_entry COMMAND ${package_tests}/softboard_entry.sh)
set_tests_properties(package_contents package_control package_desktop_files package_lintian package_licence
    package_no_run_path softboard_entry PROPERTIES FIXTURES_REQUIRED debian_packages)

# A new version in project() reaches every versioned file of the packages.
add_test(NAME product_version COMMAND ${package_tests}/product_version.sh linux)
set_tests_properties(product_version PROPERTIES TIMEOUT 900)

# The launcher's own logic, on a copy made from the same template that names
# a stand-in program (which prints what it was given).
set(test_launcher ${CMAKE_CURRENT_BINARY_DIR}/launcher/watchdog-tester-softboard)
set(WDT_PROGRAM ${package_tests}/print_environment.sh)
configure_file(${PROJECT_SOURCE_DIR}/packaging/watchdog-tester-softboard.in ${test_launcher} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
wdt_fact(WDT_TEST_LAUNCHER ${test_launcher})
add_test(NAME softboard_launcher COMMAND ${package_tests}/softboard_launcher.sh)
set_tests_properties(packages_built package_contents package_control package_desktop_files package_lintian
    package_licence package_no_run_path softboard_entry softboard_launcher product_version PROPERTIES
    LABELS packaging ENVIRONMENT "${WDT_FACTS_ENVIRONMENT}")
