# SPDX-License-Identifier: MIT
# Fails when a source breaks the layering of the tree, naming each line:
# - a source of the system's own code (src/) outside src/framework includes
#   a platform/ header: the system reaches the framework and the sibling
#   library only through the declarations in src/framework, so that another
#   implementation of them can stand in without touching the rest;
# - a source of tools/ includes a header of the tree other than the public
#   headers (include/), the analysis layer's (inspect/...) and its own
#   folder's: a tool reaches the library's internals and the platform only
#   through the analysis layer, so what it shows is decided in one place.
#   System and third-party headers (<vector>, <CLI/CLI.hpp>) are free.
#   cmake -DSOURCE_DIR=<repo root> -P CheckFrameworkSeam.cmake
cmake_policy(VERSION 3.25)
file(GLOB_RECURSE sources "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
if(NOT sources)
    message(FATAL_ERROR "no sources found under ${SOURCE_DIR}/src")
endif()
file(GLOB_RECURSE tool_sources "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp")
set(include_line "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*)[\">]")

set(offenders)
foreach(source IN LISTS sources)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    if(name MATCHES "^src/framework/")
        continue()
    endif()
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]platform/")
    foreach(line IN LISTS includes)
        list(APPEND offenders "${name}: ${line}")
    endforeach()
endforeach()

# Whether header, as a tools/ source in folder includes it, is one it may
# include: quoted, a public header, an analysis-layer header or one of its
# own folder; in angle brackets, anything that is no header of the tree.
function(tool_may_include folder quote header result)
    string(REGEX REPLACE "/.*" "" top "${header}")
    if(quote STREQUAL "\"")
        set(allowed FALSE)
        if(top STREQUAL "inspect" OR EXISTS "${SOURCE_DIR}/include/${header}"
                OR EXISTS "${folder}/${header}")
            set(allowed TRUE)
        endif()
    else()
        set(allowed TRUE)
        if(top STREQUAL "platform" OR (NOT top STREQUAL "inspect" AND NOT top STREQUAL header
                AND IS_DIRECTORY "${SOURCE_DIR}/src/${top}"))
            set(allowed FALSE)
        endif()
    endif()
    set(${result} ${allowed} PARENT_SCOPE)
endfunction()

set(tool_offenders)
foreach(source IN LISTS tool_sources)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    get_filename_component(folder "${source}" DIRECTORY)
    file(STRINGS "${source}" includes REGEX "${include_line}")
    foreach(line IN LISTS includes)
        string(REGEX MATCH "${include_line}" matched "${line}")
        tool_may_include("${folder}" "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" allowed)
        if(NOT allowed)
            list(APPEND tool_offenders "${name}: ${line}")
        endif()
    endforeach()
endforeach()

set(report)
if(offenders)
    list(JOIN offenders "\n  " listed)
    string(APPEND report "platform/ headers included outside src/framework "
        "(include the src/framework header that declares them):\n  ${listed}\n")
endif()
if(tool_offenders)
    list(JOIN tool_offenders "\n  " listed)
    string(APPEND report "headers of the tree that tools/ may not include "
        "(reach them through an inspect/ header):\n  ${listed}\n")
endif()
if(report)
    message(FATAL_ERROR "${report}")
endif()
list(LENGTH sources count)
list(LENGTH tool_sources tool_count)
message(STATUS "${count} sources of src/ reach platform/ only through src/framework; "
    "${tool_count} sources of tools/ include only public, inspect/ and their own headers")
