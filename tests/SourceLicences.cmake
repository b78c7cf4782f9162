# SPDX-License-Identifier: BSD-3-Clause
# Every source file states its licence in its first two lines (after a #! line).
file(GLOB_RECURSE _files LIST_DIRECTORIES false
    RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/host/* ${SOURCE_DIR}/src/* ${SOURCE_DIR}/sim/* ${SOURCE_DIR}/apps/*
    ${SOURCE_DIR}/tools/* ${SOURCE_DIR}/samples/* ${SOURCE_DIR}/tests/* ${SOURCE_DIR}/bench/*
    ${SOURCE_DIR}/fuzz/* ${SOURCE_DIR}/cmake/* ${SOURCE_DIR}/scripts/*
    ${SOURCE_DIR}/modemmanager/*)
list(APPEND _files CMakeLists.txt .ci/run)
set(_missing)
foreach(_file ${_files})
    if(NOT _file MATCHES "(\\.(cpp|h|cmake|sh|py|in)|CMakeLists\\.txt|/run)$" OR
       _file MATCHES "/fixtures/")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${_file} _head LIMIT_COUNT 2)
    if(NOT _head MATCHES "SPDX-License-Identifier: BSD-3-Clause")
        list(APPEND _missing ${_file})
    endif()
endforeach()
if(_missing)
    list(JOIN _missing "\n  " _text)
    message(FATAL_ERROR "source files without an SPDX line at the top:\n  ${_text}")
endif()
