# SPDX-License-Identifier: BSD-3-Clause
# A host maker's build: the project configured with MTB_HOST_PREFIX on the scratch
# prefix, which holds libHostCore.so and libVeltDevSrv.so, builds the plug-in (and,
# with MTB_HOST_BUILD_TOOL, the tool) alone on them; installed elsewhere, the plug-in
# loads into a small host that has loaded those libraries itself.
include(${CMAKE_CURRENT_LIST_DIR}/HostKitSteps.cmake)

set(build ${KIT_WORK_DIR}/hostprefix-build)
set(install ${KIT_WORK_DIR}/hostprefix-install)
set(host_libdir ${KIT_PREFIX}/${KIT_PLUGINDIR}/..)
get_filename_component(host_libdir ${host_libdir} ABSOLUTE)

kit_configure("the project with MTB_HOST_PREFIX" ${KIT_SOURCE_DIR} ${build}
              -DMTB_QT_MAJOR=${KIT_QT_MAJOR} -DMTB_WERROR=ON -DMTB_HOST_PREFIX=${KIT_PREFIX}
              -DMTB_HOST_BUILD_TOOL=ON)
# Found where the first install put them.
function(check_found variable file)
    file(STRINGS ${build}/CMakeCache.txt found REGEX "^${variable}:")
    if(NOT found STREQUAL "${variable}:FILEPATH=${host_libdir}/${file}")
        kit_fail("${variable} is not ${host_libdir}/${file}: \"${found}\"")
    endif()
endfunction()
check_found(MTB_HOST_CORE_LIBRARY ${KIT_HOST_CORE_NAME})
check_found(MTB_HOST_DEVSRV_LIBRARY ${KIT_HOST_DEVSRV_NAME})
# Nothing of the simulated host, the demo, the samples or the tests is configured.
foreach(dir sim apps samples tests)
    if(EXISTS ${build}/${dir})
        kit_fail("the host-prefix build configured ${dir}/ (${build}/${dir})")
    endif()
endforeach()

kit_run("building the plug-in and the tool on the host libraries" COMMAND
    ${CMAKE_COMMAND} --build ${build} --target MainToolBarUIPlugin maintoolbar-config
    --parallel 2)
set(built ${build}/plugins/${KIT_PLUGIN_NAME})
kit_require_file(${built} "the plug-in built on the host libraries")
# Needed by name, wherever the host keeps them.
kit_dynamic(${built} NEEDED needed)
foreach(library ${KIT_HOST_CORE_NAME} ${KIT_HOST_DEVSRV_NAME})
    if(NOT library IN_LIST needed)
        kit_fail("${built} does not need ${library} by name (NEEDED: ${needed})")
    endif()
endforeach()

# The install holds the plug-in and the package, and none of the host's libraries.
kit_fresh_dir(${install})
kit_run("installing the host-prefix build" COMMAND
    ${CMAKE_COMMAND} --install ${build} --prefix ${install})
set(installed ${install}/${KIT_PLUGINDIR}/${KIT_PLUGIN_NAME})
kit_require_file(${installed} "the installed plug-in")
kit_require_file(${install}/${KIT_LIBDIR}/cmake/MainToolBar/MainToolBarConfig.cmake
                 "the CMake package")
file(GLOB_RECURSE copied ${install}/*${KIT_HOST_CORE_NAME} ${install}/*${KIT_HOST_DEVSRV_NAME})
if(copied)
    kit_fail("the host-prefix install copied host libraries: ${copied}")
endif()
kit_dynamic(${installed} RUNPATH runpath)
if(NOT runpath STREQUAL "$ORIGIN/..:$ORIGIN")
    kit_fail("${installed} has RUNPATH \"${runpath}\", not \"$ORIGIN/..:$ORIGIN\"")
endif()

set(tinyhost ${KIT_WORK_DIR}/hostprefix-tinyhost)
kit_tinyhost(${tinyhost} ${install} -DTINYHOST_MAINTOOLBAR_VERSION=${KIT_VERSION}
             -DTINYHOST_COMPONENTS=ConfigTool)
kit_run("running the small host on ${host_libdir}" OUTPUT out
        COMMAND ${tinyhost}/tinyhost ${host_libdir})
message(STATUS "${out}")
kit_run("the host-prefix build's maintoolbar-config --help" COMMAND
        ${install}/${KIT_BINDIR}/maintoolbar-config --help)
