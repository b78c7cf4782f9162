# SPDX-License-Identifier: BSD-3-Clause
# The host's own core library and device service in place of the simulated ones:
# Host::Core and Host::DeviceService imported from under MTB_HOST_PREFIX. Either
# library can also be named directly with MTB_HOST_CORE_LIBRARY or
# MTB_HOST_DEVSRV_LIBRARY.

# Another prefix means other libraries: the ones found under the old prefix go.
if(DEFINED _MTB_HOST_PREFIX_SEARCHED AND NOT _MTB_HOST_PREFIX_SEARCHED STREQUAL MTB_HOST_PREFIX)
    unset(MTB_HOST_CORE_LIBRARY CACHE)
    unset(MTB_HOST_DEVSRV_LIBRARY CACHE)
endif()
set(_MTB_HOST_PREFIX_SEARCHED "${MTB_HOST_PREFIX}" CACHE INTERNAL "")

# Our own install puts them in lib/maintoolbar, beside the plug-in folder; a host may
# keep them in lib.
set(_mtb_host_libdirs ${CMAKE_INSTALL_LIBDIR}/maintoolbar lib/maintoolbar ${CMAKE_INSTALL_LIBDIR}
                      lib)
list(REMOVE_DUPLICATES _mtb_host_libdirs)

# mtb_import_host_library(target cache-variable base-name)
function(mtb_import_host_library target variable base)
    # Shared only: the plug-in and the host must share one copy of the host's state.
    set(_file ${CMAKE_SHARED_LIBRARY_PREFIX}${base}${CMAKE_SHARED_LIBRARY_SUFFIX})
    find_library(${variable} NAMES ${_file} PATHS ${MTB_HOST_PREFIX}
                 PATH_SUFFIXES ${_mtb_host_libdirs} NO_DEFAULT_PATH DOC "The host's ${_file}")
    if(NOT ${variable})
        list(TRANSFORM _mtb_host_libdirs PREPEND "${MTB_HOST_PREFIX}/" OUTPUT_VARIABLE _searched)
        list(JOIN _searched ", " _searched)
        message(FATAL_ERROR "MTB_HOST_PREFIX: no ${_file} in ${_searched}; "
                            "set ${variable} to its path")
    endif()
    message(STATUS "Host library ${target}: ${${variable}}")
    add_library(${target} SHARED IMPORTED)
    # Linked by name, not path: a host library without a SONAME would otherwise be
    # needed under its path on this machine.
    set_target_properties(${target} PROPERTIES
        IMPORTED_LOCATION ${${variable}}
        IMPORTED_NO_SONAME TRUE
        INTERFACE_LINK_LIBRARIES Host::Headers)
endfunction()

mtb_import_host_library(Host::Core MTB_HOST_CORE_LIBRARY HostCore)
mtb_import_host_library(Host::DeviceService MTB_HOST_DEVSRV_LIBRARY VeltDevSrv)
