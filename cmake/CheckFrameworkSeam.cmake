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
#   System and third-party headers (<vector>, <CLI/CLI.hpp>) are free;
# - a source anywhere in the tree names a public header other than as
#   QvZjQd2YsRuleLib/<name>.h: the folder above the public headers is what
#   every package puts on a host's include path, so a bare <CString.h> would
#   find a host's own header, or ours would stand in for the host's. A
#   source with a header of that name in its folder or below it (a host's or
#   the platform's own, in the tests) means that one and may;
# - a public header includes another one other than by its bare name in
#   quotes: found beside the includer before any include path is searched,
#   the library's headers reach each other and never a host's header of the
#   same name. (The platform's classes, chosen by QVRULELIB_PLATFORM_CLASSES,
#   come through a macro include, which names no file and is not judged.)
#   cmake -DSOURCE_DIR=<repo root> -P CheckFrameworkSeam.cmake
cmake_policy(VERSION 3.25)
file(GLOB_RECURSE sources "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
if(NOT sources)
    message(FATAL_ERROR "no sources found under ${SOURCE_DIR}/src")
endif()
file(GLOB_RECURSE tool_sources "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp")
set(public_dir "${SOURCE_DIR}/include/QvZjQd2YsRuleLib")
file(GLOB public_headers "${public_dir}/*.h")
if(NOT public_headers)
    message(FATAL_ERROR "no public headers found in ${public_dir}")
endif()
set(tree_sources)
foreach(top src platform tools tests fuzz bench docs examples)
    file(GLOB_RECURSE found "${SOURCE_DIR}/${top}/*.h" "${SOURCE_DIR}/${top}/*.hpp"
        "${SOURCE_DIR}/${top}/*.cpp")
    list(APPEND tree_sources ${found})
endforeach()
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

# A public header's own name, as a source outside include/ may not write it.
set(spelling_offenders)
foreach(source IN LISTS tree_sources)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    file(STRINGS "${source}" includes REGEX "${include_line}")
    foreach(line IN LISTS includes)
        string(REGEX MATCH "${include_line}" matched "${line}")
        set(included "${CMAKE_MATCH_2}")
        if(NOT included MATCHES "/" AND EXISTS "${public_dir}/${included}")
            get_filename_component(folder "${source}" DIRECTORY)
            file(GLOB_RECURSE own "${folder}/${included}")
            if(NOT own)
                list(APPEND spelling_offenders "${name}: ${line}")
            endif()
        endif()
    endforeach()
endforeach()
set(public_offenders)
foreach(header IN LISTS public_headers)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${header}")
    file(STRINGS "${header}" includes REGEX "${include_line}")
    foreach(line IN LISTS includes)
        string(REGEX MATCH "${include_line}" matched "${line}")
        set(quote "${CMAKE_MATCH_1}")
        set(included "${CMAKE_MATCH_2}")
        string(REGEX REPLACE "^QvZjQd2YsRuleLib/" "" bare "${included}")
        if(EXISTS "${public_dir}/${bare}"
                AND (NOT quote STREQUAL "\"" OR NOT bare STREQUAL included))
            list(APPEND public_offenders "${name}: ${line}")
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
if(spelling_offenders)
    list(JOIN spelling_offenders "\n  " listed)
    string(APPEND report "public headers named without their folder "
        "(write <QvZjQd2YsRuleLib/NAME.h>, or \"QvZjQd2YsRuleLib/NAME.h\" in the tree):\n  ${listed}\n")
endif()
if(public_offenders)
    list(JOIN public_offenders "\n  " listed)
    string(APPEND report "public headers including each other other than by bare name "
        "in quotes (write \"NAME.h\"):\n  ${listed}\n")
endif()
if(report)
    message(FATAL_ERROR "${report}")
endif()
list(LENGTH sources count)
list(LENGTH tool_sources tool_count)
list(LENGTH tree_sources tree_count)
list(LENGTH public_headers public_count)
message(STATUS "${count} sources of src/ reach platform/ only through src/framework; "
    "${tool_count} sources of tools/ include only public, inspect/ and their own headers; "
    "${tree_count} sources of the tree name the public headers only with their folder, "
    "and the ${public_count} public headers each other only by bare name")
