# SPDX-License-Identifier: BSD-3-Clause
# Installs the build into the scratch prefix that the other hostkit tests use, and
# checks what the kit promises to install.
include(${CMAKE_CURRENT_LIST_DIR}/HostKitSteps.cmake)

kit_fresh_dir(${KIT_PREFIX})
kit_run("cmake --install" COMMAND
        ${CMAKE_COMMAND} --install ${KIT_BUILD_DIR} --prefix ${KIT_PREFIX})

# Every host header, as it is in the source tree.
file(GLOB headers RELATIVE ${KIT_SOURCE_DIR}/host ${KIT_SOURCE_DIR}/host/*.h)
if(NOT headers)
    kit_fail("no headers found in ${KIT_SOURCE_DIR}/host")
endif()
foreach(header IN LISTS headers)
    set(installed ${KIT_PREFIX}/${KIT_HOST_INCLUDEDIR}/${header})
    kit_require_file(${installed} "host header ${header}")
    kit_run("comparing the installed ${header}" COMMAND
        ${CMAKE_COMMAND} -E compare_files ${KIT_SOURCE_DIR}/host/${header} ${installed})
endforeach()

set(package ${KIT_PREFIX}/${KIT_LIBDIR}/cmake/MainToolBar)
foreach(file MainToolBarConfig.cmake MainToolBarConfigVersion.cmake MainToolBarTargets.cmake)
    kit_require_file(${package}/${file} "the CMake package's ${file}")
endforeach()
kit_require_file(${KIT_PREFIX}/${KIT_PLUGINDIR}/${KIT_PLUGIN_NAME} "the plug-in")
kit_require_file(${KIT_PREFIX}/${KIT_BINDIR}/maintoolbar-config "the configuration tool")
# The simulated host libraries, which the installed plug-in runs on here.
kit_require_file(${KIT_PREFIX}/${KIT_PLUGINDIR}/../${KIT_HOST_CORE_NAME} "the host core library")
kit_require_file(${KIT_PREFIX}/${KIT_PLUGINDIR}/../${KIT_HOST_DEVSRV_NAME} "the device service")

# The package is relocatable and offers no simulator library as the host's.
file(GLOB target_files ${package}/MainToolBarTargets*.cmake)
foreach(file IN LISTS target_files)
    file(READ ${file} text)
    foreach(word ${KIT_SOURCE_DIR} ${KIT_BUILD_DIR} HostCore VeltDevSrv SimPlugins mtb_sim)
        string(FIND "${text}" "${word}" at)
        if(NOT at EQUAL -1)
            kit_fail("${file} mentions \"${word}\"")
        endif()
    endforeach()
endforeach()
message(STATUS "hostkit: installed into ${KIT_PREFIX}")
