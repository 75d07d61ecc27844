# SPDX-License-Identifier: MIT
# Fails when a C++ source of the project differs from what clang-format makes
# of it with the repository's .clang-format, naming the files and lines.
#   cmake -DCLANG_FORMAT=<clang-format> -DSOURCE_DIR=<repo root> -P CheckFormat.cmake
cmake_policy(VERSION 3.25)
set(folders include src platform tests tools bench fuzz docs)
set(sources)
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND sources ${found})
endforeach()
if(NOT sources)
    message(FATAL_ERROR "no C++ sources found under ${SOURCE_DIR}")
endif()
list(SORT sources)
execute_process(
    COMMAND "${CLANG_FORMAT}" --dry-run -Werror --style=file ${sources}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "sources differ from clang-format's layout: run clang-format -i on the files above")
endif()
list(LENGTH sources count)
message(STATUS "${count} sources follow .clang-format")
