# SPDX-License-Identifier: MIT
# Fails when a source, header, build file or script of the project lacks the
# line "SPDX-License-Identifier: MIT" as a comment on its first line (its
# second, after a "#!" line), naming every such file. Covered: C++ files and
# the CMake files of every folder, the CMake templates, and the scripts (the
# shell and Python files anywhere, everything in scripts/ and .ci/, the
# completion). Left out: test data, fuzz corpora and the sample rule files,
# whose bytes are what the tests read.
#   cmake -DSOURCE_DIR=<repo root> -P CheckLicenseIdentifiers.cmake
cmake_policy(VERSION 3.25)
set(folders include src platform tools tests fuzz bench examples docs cmake scripts .ci)
set(patterns *.h *.cpp CMakeLists.txt *.cmake *.in *.sh *.py *.bash)
set(files ${SOURCE_DIR}/CMakeLists.txt)
foreach(folder IN LISTS folders)
    set(globs)
    foreach(pattern IN LISTS patterns)
        list(APPEND globs "${SOURCE_DIR}/${folder}/${pattern}")
    endforeach()
    if(folder STREQUAL "scripts" OR folder STREQUAL ".ci")
        set(globs "${SOURCE_DIR}/${folder}/*")
    endif()
    file(GLOB_RECURSE found ${globs})
    list(APPEND files ${found})
endforeach()
list(FILTER files EXCLUDE REGEX "^${SOURCE_DIR}/(tests/[^/]+/data|fuzz/corpus_[^/]+|examples/rules)/")
list(REMOVE_DUPLICATES files)
list(SORT files)
if(NOT files)
    message(FATAL_ERROR "no sources found under ${SOURCE_DIR}")
endif()

set(missing)
foreach(file IN LISTS files)
    file(READ "${file}" head LIMIT 512)
    if(NOT head MATCHES "^(#![^\n]*\n)?(#|//) SPDX-License-Identifier: MIT\r?\n")
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
        list(APPEND missing "${name}")
    endif()
endforeach()
if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "these files do not start with the comment "
        "\"SPDX-License-Identifier: MIT\" (after a \"#!\" line, if any):\n  ${missing}")
endif()
list(LENGTH files count)
message(STATUS "${count} files carry the licence identifier")
