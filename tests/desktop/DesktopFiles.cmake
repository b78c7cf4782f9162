# SPDX-License-Identifier: BSD-3-Clause
# The dashboard's desktop entry and metainfo pass desktop-file-validate and
# appstreamcli without an error or a warning, name the same id and icon, and the icon
# has a square image of each of its theme sizes.
function(run_validator what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message(STATUS "${what}:\n${out}${err}")
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${what} failed (${rc})")
    endif()
    set(${what}_output "${out}${err}" PARENT_SCOPE)
endfunction()

run_validator(desktop-file-validate ${DESKTOP_FILE_VALIDATE} ${DESKTOP_FILE})
# desktop-file-validate prints nothing for a clean file, hints included.
string(STRIP "${desktop-file-validate_output}" text)
if(NOT text STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate has remarks on ${DESKTOP_FILE}")
endif()

run_validator(appstreamcli ${APPSTREAMCLI} validate --pedantic --no-net --no-color ${METAINFO_FILE})
# Every finding, down to the pedantic ones, comes as "<letter>: <id>:...".
if("${appstreamcli_output}" MATCHES "(^|\n)[EWIP]: ")
    message(FATAL_ERROR "appstreamcli has findings on ${METAINFO_FILE}")
endif()

file(STRINGS ${DESKTOP_FILE} icon_line REGEX "^Icon=")
if(NOT icon_line STREQUAL "Icon=${DESKTOP_ID}")
    message(FATAL_ERROR "the desktop entry's icon is \"${icon_line}\", not ${DESKTOP_ID}")
endif()
file(READ ${METAINFO_FILE} metainfo)
foreach(expected "<id>${DESKTOP_ID}</id>"
                 "<launchable type=\"desktop-id\">${DESKTOP_ID}.desktop</launchable>")
    string(FIND "${metainfo}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the metainfo lacks ${expected}")
    endif()
endforeach()

# A PNG's width and height are the big-endian words at bytes 16 and 20.
foreach(size 16 32 48 64 128 256)
    set(icon ${ICON_DIR}/${size}.png)
    if(NOT EXISTS ${icon})
        message(FATAL_ERROR "no icon ${icon}")
    endif()
    file(READ ${icon} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 16 dims)
    math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" hex_size "${hex_size}")
    string(LENGTH "${hex_size}" len)
    while(len LESS 8)
        string(PREPEND hex_size "0")
        math(EXPR len "${len} + 1")
    endwhile()
    if(NOT dims STREQUAL "${hex_size}${hex_size}")
        message(FATAL_ERROR "${icon} is not ${size} x ${size} pixels (${dims})")
    endif()
endforeach()
message(STATUS "desktop files: valid")
