# SPDX-License-Identifier: GPL-3.0-or-later
# Instrumented builds: DELIMCHIK_SANITIZE builds the program and every test under AddressSanitizer
# and UBSan; DELIMCHIK_FUZZ (clang only) additionally adds libFuzzer coverage and the fuzz targets
# of tests/fuzz. Included by the top-level CMakeLists.txt before any target is made, so that the
# flags reach every target of the tree; script/test and tests/fuzz/run switch them on.

option(DELIMCHIK_SANITIZE "Build and test everything under AddressSanitizer and UBSan" OFF)
option(DELIMCHIK_FUZZ "Build the libFuzzer targets (needs clang); implies the sanitizers" OFF)

if(DELIMCHIK_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "DELIMCHIK_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()

if(DELIMCHIK_SANITIZE OR DELIMCHIK_FUZZ)
    # Stop at the first finding: a report that scrolls past in a passing test is never read.
    set(delimchik_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_options(${delimchik_sanitizers} -fno-omit-frame-pointer)
    add_link_options(${delimchik_sanitizers})
    if(DELIMCHIK_FUZZ)
        # Coverage for the fuzzer's guidance in all code; only the fuzz targets get its main().
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()

    # The runtime options reach every test, including those that gtest_discover_tests or other
    # directories add later, by being put into ctest's own environment, which each test (and
    # whatever it starts, the program under Xvfb included) inherits. ctest includes this file
    # from the top-level CTestTestfile.cmake before it reads any test directory.
    set(delimchik_sanitizer_dir ${PROJECT_SOURCE_DIR}/tests/sanitizer)
    set(delimchik_test_environment ${PROJECT_BINARY_DIR}/sanitizer_environment.cmake)
    file(WRITE ${delimchik_test_environment}
         "set(ENV{ASAN_OPTIONS} \"detect_leaks=1:check_initialization_order=1:"
         "strict_init_order=1:detect_stack_use_after_return=1\")\n"
         "set(ENV{UBSAN_OPTIONS} \"print_stacktrace=1:halt_on_error=1\")\n"
         "set(ENV{LSAN_OPTIONS} \"suppressions=${delimchik_sanitizer_dir}/lsan.supp:"
         "print_suppressions=0\")\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${delimchik_test_environment})
endif()
