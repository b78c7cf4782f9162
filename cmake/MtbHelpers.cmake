# Small helpers that keep each CMakeLists.txt short.

# Warnings for every target of the project; -Werror only when asked (CI asks).
function(mtb_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(MTB_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
                                                 QT_NO_FOREACH)
endfunction()

if(MTB_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(MTB_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT MTB_SANITIZE STREQUAL "")
    message(FATAL_ERROR "MTB_SANITIZE must be empty, address or thread")
endif()

# mtb_add_qt_test(NAME name SOURCES ... [LIBS ...] [LABELS ...] [TIMEOUT s])
# One Qt Test binary, run headless on the offscreen platform by CTest.
function(mtb_add_qt_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    mtb_target_defaults(${T_NAME})
    target_link_libraries(${T_NAME} PRIVATE Qt::Test ${T_LIBS})
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        LABELS "${T_LABELS}"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MTB_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR};MTB_TRANSLATIONS_DIR=${MTB_TRANSLATIONS_DIR};MTB_PLUGIN_DIR=${MTB_PLUGIN_OUTPUT_DIR}")
endfunction()
