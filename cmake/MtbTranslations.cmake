# SPDX-License-Identifier: BSD-3-Clause
# Compiles Qt .ts sources to .qm with the lrelease of the Qt being built against.
# Calling lrelease directly spares the heavy LinguistTools CMake package.
get_target_property(_mtb_qmake Qt::qmake IMPORTED_LOCATION)
get_filename_component(_mtb_qt_bindir "${_mtb_qmake}" DIRECTORY)
find_program(MTB_LRELEASE NAMES lrelease lrelease-qt${QT_VERSION_MAJOR}
             HINTS "${_mtb_qt_bindir}" /usr/lib/qt${QT_VERSION_MAJOR}/bin
             NO_DEFAULT_PATH)
if(NOT MTB_LRELEASE)
    find_program(MTB_LRELEASE NAMES lrelease-qt${QT_VERSION_MAJOR} lrelease REQUIRED)
endif()

set(MTB_TRANSLATIONS_DIR ${CMAKE_BINARY_DIR}/translations)

# mtb_add_translations(target [SUBDIR dir] ts...): builds every .ts into
# MTB_TRANSLATIONS_DIR, or into its sub-folder dir. The files directly in the folder are
# the host's, one per language (the configuration tool reads them all as such); an
# application's own go into a sub-folder.
function(mtb_add_translations target)
    cmake_parse_arguments(PARSE_ARGV 1 _mtb "" "SUBDIR" "")
    set(_dir ${MTB_TRANSLATIONS_DIR})
    if(_mtb_SUBDIR)
        set(_dir ${MTB_TRANSLATIONS_DIR}/${_mtb_SUBDIR})
    endif()
    set(_qms)
    foreach(_ts ${_mtb_UNPARSED_ARGUMENTS})
        get_filename_component(_base "${_ts}" NAME_WE)
        get_filename_component(_abs "${_ts}" ABSOLUTE)
        set(_qm ${_dir}/${_base}.qm)
        add_custom_command(OUTPUT ${_qm}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
            COMMAND ${MTB_LRELEASE} -silent ${_abs} -qm ${_qm}
            DEPENDS ${_abs}
            COMMENT "lrelease ${_base}.ts")
        list(APPEND _qms ${_qm})
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${_qms})
    set_property(TARGET ${target} PROPERTY MTB_QM_FILES ${_qms})
endfunction()
