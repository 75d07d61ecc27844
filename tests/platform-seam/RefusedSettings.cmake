# SPDX-License-Identifier: MIT
# Each setting below is incomplete or contradictory: configuring the tree
# with it must stop, naming what is missing, before anything is generated.
#   cmake -DSOURCE_DIR=<repo root> -DBINARY_DIR=<dir> -DGENERATOR=<generator>
#         -P RefusedSettings.cmake
cmake_policy(VERSION 3.25)
set(classes -DQVRULELIB_PLATFORM_CLASSES=ON
    -DQVRULELIB_PLATFORM_INCLUDE_DIR=${SOURCE_DIR}/tests/platform-seam/classes)
set(framework -DQVRULELIB_PLATFORM_FRAMEWORK=ON -DQVRULELIB_PLATFORM_FRAMEWORK_INCLUDE_DIRS=/x
    -DQVRULELIB_PLATFORM_SIBLING_HEADER=x.h -DQVRULELIB_PLATFORM_FRAMEWORK_LIBRARIES=x)
# name | message expected | settings (a list variable)
set(cases
    "no class headers|needs QVRULELIB_PLATFORM_INCLUDE_DIR|no_headers"
    "framework on this tree's classes|FRAMEWORK needs QVRULELIB_PLATFORM_CLASSES|own_classes"
    "no framework header|needs QVRULELIB_PLATFORM_FRAMEWORK_HEADER|no_framework_header"
    "tests on the platform's classes|QVRULELIB_BUILD_TESTS needs this tree's own|with_tests"
    "tool on the platform's framework|QVRULELIB_BUILD_TOOLS needs this tree's own|with_tool")
set(no_headers -DQVRULELIB_PLATFORM_CLASSES=ON)
set(own_classes ${framework} -DQVRULELIB_PLATFORM_FRAMEWORK_HEADER=x.h)
set(no_framework_header ${classes} ${framework})
set(with_tests ${classes} -DQVRULELIB_BUILD_TESTS=ON)
set(with_tool ${own_classes} ${classes} -DQVRULELIB_BUILD_TOOLS=ON)

set(failures)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 expected)
    list(GET fields 2 settings)
    if(NOT DEFINED ${settings})
        message(FATAL_ERROR "${name}: no settings named ${settings}")
    endif()
    file(REMOVE_RECURSE ${BINARY_DIR})
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
        ${${settings}} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}")
    string(FIND "${flat}" "${expected}" at)
    if(result EQUAL 0 OR at EQUAL -1 OR EXISTS ${BINARY_DIR}/build.ninja)
        list(APPEND failures "${name}: exit ${result}, expected \"${expected}\" in:\n${out}")
    endif()
endforeach()
file(REMOVE_RECURSE ${BINARY_DIR})
if(failures)
    list(JOIN failures "\n" listed)
    message(FATAL_ERROR "${listed}")
endif()
