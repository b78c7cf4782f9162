# SPDX-License-Identifier: BSD-3-Clause
# Steps shared by the kit's test scripts. Every failure names the step, the command
# and what it printed.
cmake_policy(VERSION 3.21)
include(${KIT_SETTINGS})

function(kit_fail text)
    message(FATAL_ERROR "hostkit: ${text}")
endfunction()

# kit_run(what [OUTPUT var] [ERROR var] [RESULT var] COMMAND ...): runs the command with
# LD_LIBRARY_PATH unset, so that only RUNPATHs and the loaded objects find libraries.
# Without RESULT a non-zero exit fails the step.
function(kit_run what)
    cmake_parse_arguments(R "" "OUTPUT;ERROR;RESULT" "COMMAND" ${ARGN})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${R_COMMAND}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(R_RESULT)
        set(${R_RESULT} "${rc}" PARENT_SCOPE)
    elseif(NOT rc EQUAL 0)
        list(JOIN R_COMMAND " " command)
        string(CONCAT text "${what} failed (exit ${rc})\n  command: ${command}\n"
                           "--- stdout ---\n${out}\n--- stderr ---\n${err}")
        kit_fail("${text}")
    endif()
    if(R_OUTPUT)
        set(${R_OUTPUT} "${out}" PARENT_SCOPE)
    endif()
    if(R_ERROR)
        set(${R_ERROR} "${err}" PARENT_SCOPE)
    endif()
endfunction()

function(kit_fresh_dir dir)
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir})
endfunction()

function(kit_require_file path what)
    if(NOT EXISTS ${path})
        kit_fail("${what} is missing: no ${path}")
    endif()
endfunction()

# kit_dynamic(file NEEDED|RUNPATH var): the entries of that kind in the file's dynamic
# section, as readelf -d shows them.
function(kit_dynamic file kind var)
    kit_run("readelf -d ${file}" OUTPUT out COMMAND ${KIT_READELF} -d ${file})
    string(REGEX MATCHALL "\\(${kind}\\)[^\n]*" lines "${out}")
    set(entries)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[^[]*\\[(.*)\\]$" "\\1" entry "${line}")
        list(APPEND entries "${entry}")
    endforeach()
    set(${var} "${entries}" PARENT_SCOPE)
endfunction()

# kit_configure(what source build args...): a fresh configure with this build's
# generator, compiler, build type and Qt.
function(kit_configure what source build)
    kit_fresh_dir(${build})
    kit_run("configuring ${what}" COMMAND
        ${CMAKE_COMMAND} -S ${source} -B ${build} -G ${KIT_GENERATOR}
        -DCMAKE_MAKE_PROGRAM=${KIT_MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${KIT_CXX_COMPILER}
        -DCMAKE_BUILD_TYPE=${KIT_BUILD_TYPE} -DQt${KIT_QT_MAJOR}_DIR=${KIT_QT_DIR} ${ARGN})
endfunction()

# kit_tinyhost(build prefix [args...]): configures and builds the small host project
# on the package installed under prefix, with the given cache entries.
function(kit_tinyhost build prefix)
    kit_configure("the small host project on ${prefix}" ${KIT_PROJECT_DIR} ${build}
                  -DCMAKE_PREFIX_PATH=${prefix} ${ARGN})
    kit_run("building the small host project" COMMAND ${CMAKE_COMMAND} --build ${build})
    kit_require_file(${build}/tinyhost "the small host program")
endfunction()
