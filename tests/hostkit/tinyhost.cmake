# SPDX-License-Identifier: BSD-3-Clause
# A small host project finds the installed kit with find_package(MainToolBar), builds
# on its host headers and loads its plug-in, which takes the installed simulated host
# libraries from the folder above its own.
include(${CMAKE_CURRENT_LIST_DIR}/HostKitSteps.cmake)

set(build ${KIT_WORK_DIR}/tinyhost-build)
kit_tinyhost(${build} ${KIT_PREFIX} -DTINYHOST_MAINTOOLBAR_VERSION=${KIT_VERSION}
             -DTINYHOST_COMPONENTS=ConfigTool)
kit_run("running the small host" OUTPUT out COMMAND ${build}/tinyhost)
message(STATUS "${out}")

# The version file turns down a host that asks for the next major version: the
# package is found, and refused for its version.
math(EXPR next "${KIT_VERSION_MAJOR} + 1")
set(refused ${KIT_WORK_DIR}/tinyhost-next-major)
kit_fresh_dir(${refused})
kit_run("configuring for MainToolBar ${next}.0" RESULT rc ERROR err COMMAND
    ${CMAKE_COMMAND} -S ${KIT_PROJECT_DIR} -B ${refused} -G ${KIT_GENERATOR}
    -DCMAKE_MAKE_PROGRAM=${KIT_MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${KIT_CXX_COMPILER}
    -DQt${KIT_QT_MAJOR}_DIR=${KIT_QT_DIR} -DCMAKE_PREFIX_PATH=${KIT_PREFIX}
    -DTINYHOST_MAINTOOLBAR_VERSION=${next}.0)
string(FIND "${err}" "version: ${KIT_VERSION}" listed)
if(rc EQUAL 0 OR listed EQUAL -1)
    kit_fail("find_package(MainToolBar ${next}.0) did not refuse version ${KIT_VERSION}:\n${err}")
endif()
