# SPDX-License-Identifier: BSD-3-Clause
# Small helpers that keep each CMakeLists.txt short.

# Warnings for every target of the project; -Werror only when asked (CI asks).
function(mtb_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    # Qt's stream form qCDebug(category) leaves the macro's variadic part empty, which
    # clang's -Wpedantic reports (the sanitizer and fuzz builds use clang).
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        target_compile_options(${target} PRIVATE -Wno-gnu-zero-variadic-macro-arguments)
    endif()
    if(MTB_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
                                                 QT_NO_FOREACH)
endfunction()

# Sanitizer runtime options for every test: a report fails the test, and the
# suppressions cover Qt's and the platform's own uninstrumented libraries only.
set(_mtb_supp ${CMAKE_CURRENT_LIST_DIR}/../.sanitizers)
get_filename_component(_mtb_supp "${_mtb_supp}" ABSOLUTE)
set(MTB_SANITIZER_ENV "")
if(MTB_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    set(MTB_SANITIZER_ENV
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
        "LSAN_OPTIONS=suppressions=${_mtb_supp}/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${_mtb_supp}/ubsan.supp")
elseif(MTB_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    set(MTB_SANITIZER_ENV
        "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:history_size=4:suppressions=${_mtb_supp}/tsan.supp")
elseif(NOT MTB_SANITIZE STREQUAL "")
    message(FATAL_ERROR "MTB_SANITIZE must be empty, address or thread")
endif()
# The fuzz targets steer by coverage of everything they link, plug-in and host alike.
if(MTB_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "MTB_BUILD_FUZZERS needs clang (libFuzzer)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# mtb_add_qt_test(NAME name SOURCES ... [LIBS ...] [DEPENDS ...] [LABELS ...] [TIMEOUT s])
# One Qt Test binary, run headless on the offscreen platform by CTest. DEPENDS names the
# targets the test needs built before it runs (the plug-in library, the translations).
# The folders a test reads reach it as string literals, so the binary runs the same by
# hand from any folder: MTB_TEST_DATA_DIR (the test's source folder), MTB_TRANSLATIONS_DIR
# and MTB_PLUGIN_DIR.
function(mtb_add_qt_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;DEPENDS;LABELS" ${ARGN})
    if(T_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "mtb_add_qt_test(${T_NAME}): unknown arguments "
                            "'${T_UNPARSED_ARGUMENTS}'; it takes NAME, SOURCES, LIBS, DEPENDS, "
                            "LABELS and TIMEOUT")
    endif()
    if(NOT T_NAME OR NOT T_SOURCES)
        message(FATAL_ERROR "mtb_add_qt_test: NAME and SOURCES are required")
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    mtb_target_defaults(${T_NAME})
    target_link_libraries(${T_NAME} PRIVATE Qt::Test ${T_LIBS})
    target_compile_definitions(${T_NAME} PRIVATE
        "MTB_TEST_DATA_DIR=\"${CMAKE_CURRENT_SOURCE_DIR}\""
        "MTB_TRANSLATIONS_DIR=\"${MTB_TRANSLATIONS_DIR}\""
        "MTB_PLUGIN_DIR=\"${MTB_PLUGIN_OUTPUT_DIR}\"")
    if(T_DEPENDS)
        add_dependencies(${T_NAME} ${T_DEPENDS})
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        LABELS "${T_LABELS}"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    set_property(TEST ${T_NAME} APPEND PROPERTY ENVIRONMENT ${MTB_SANITIZER_ENV})
endfunction()

# Libraries and programs: every conversion of 8-bit text to a QString is spelt out,
# so that no text's encoding is left to a guess. Tests may convert freely.
function(mtb_strict_strings target)
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII)
endfunction()
