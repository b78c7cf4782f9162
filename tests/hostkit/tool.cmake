# SPDX-License-Identifier: BSD-3-Clause
# The installed maintoolbar-config runs without the host libraries: none is needed by
# it, ldd resolves everything it needs, and it reads the installed sample root as the
# tool in the build tree does.
include(${CMAKE_CURRENT_LIST_DIR}/HostKitSteps.cmake)

set(tool ${KIT_PREFIX}/${KIT_BINDIR}/maintoolbar-config)
set(plugin ${KIT_PREFIX}/${KIT_PLUGINDIR}/${KIT_PLUGIN_NAME})
set(host_libraries ${KIT_HOST_CORE_NAME} ${KIT_HOST_DEVSRV_NAME})

# The plug-in needs both host libraries: the same reading of the tool's finds none.
kit_dynamic(${plugin} NEEDED plugin_needed)
foreach(library IN LISTS host_libraries)
    if(NOT library IN_LIST plugin_needed)
        kit_fail("readelf -d ${plugin} shows no NEEDED ${library} (NEEDED: ${plugin_needed})")
    endif()
endforeach()
kit_dynamic(${tool} NEEDED tool_needed)
if(NOT tool_needed)
    kit_fail("readelf -d ${tool} shows no NEEDED entry")
endif()
foreach(library IN LISTS host_libraries)
    if(library IN_LIST tool_needed)
        kit_fail("${tool} needs ${library} (NEEDED: ${tool_needed})")
    endif()
endforeach()

kit_run("ldd ${tool}" OUTPUT ldd COMMAND ${KIT_LDD} ${tool})
foreach(word "not found" ${host_libraries})
    string(FIND "${ldd}" "${word}" at)
    if(NOT at EQUAL -1)
        kit_fail("ldd ${tool} shows \"${word}\":\n${ldd}")
    endif()
endforeach()

kit_run("maintoolbar-config --help" OUTPUT help COMMAND ${tool} --help)
if(NOT help MATCHES "^Usage: [^\n]*maintoolbar-config" OR NOT help MATCHES "--json")
    kit_fail("maintoolbar-config --help printed no usage with its options:\n${help}")
endif()

set(root ${KIT_PREFIX}/${KIT_DATADIR}/maintoolbar/sample-root)
set(name Quillnet_C54)
kit_run("maintoolbar-config --json on the sample root" OUTPUT json
        COMMAND ${tool} --json ${root} ${name})
string(JSON read_to_end GET "${json}" readToEnd)
string(JSON read_name GET "${json}" customisationName)
string(JSON section_found GET "${json}" section found)
string(JSON tool_items LENGTH "${json}" toolItems)
if(NOT read_to_end OR NOT read_name STREQUAL name OR NOT section_found OR tool_items EQUAL 0)
    kit_fail("the installed tool read the sample root for ${name} as:\n${json}")
endif()

kit_run("the installed tool" OUTPUT installed_text COMMAND ${tool} ${root} ${name})
kit_run("the tool of the build tree" OUTPUT built_text COMMAND ${KIT_BUILT_TOOL} ${root} ${name})
if(NOT installed_text STREQUAL built_text)
    string(CONCAT text "the installed tool and the built one read ${root} differently:\n"
                       "--- installed ---\n${installed_text}\n--- built ---\n${built_text}")
    kit_fail("${text}")
endif()
