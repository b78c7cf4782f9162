# SPDX-License-Identifier: BSD-3-Clause
# The CMake package a host project finds with find_package(MainToolBar): the host
# interface headers (MainToolBar::HostHeaders), the installed plug-in
# (MainToolBar::Plugin, MainToolBar_PLUGIN_FILE) and the configuration tool
# (MainToolBar::maintoolbar-config, component ConfigTool) when it is built.
include(CMakePackageConfigHelpers)

set(MTB_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/MainToolBar)
set(MTB_PLUGIN_FILE_NAME
    ${CMAKE_SHARED_LIBRARY_PREFIX}MainToolBarUIPlugin${CMAKE_SHARED_LIBRARY_SUFFIX})

install(EXPORT MainToolBarTargets NAMESPACE MainToolBar:: DESTINATION ${MTB_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/MainToolBarConfig.cmake.in
    ${CMAKE_BINARY_DIR}/MainToolBarConfig.cmake
    INSTALL_DESTINATION ${MTB_INSTALL_CMAKEDIR}
    PATH_VARS MTB_INSTALL_HOST_INCLUDEDIR MTB_INSTALL_PLUGINDIR)
# The plug-in's binary interface is the host's: a new major version breaks it.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/MainToolBarConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/MainToolBarConfig.cmake
              ${CMAKE_BINARY_DIR}/MainToolBarConfigVersion.cmake
        DESTINATION ${MTB_INSTALL_CMAKEDIR})
