# SPDX-License-Identifier: MIT
# Configures and builds project/ (the library against stand-ins for the
# platform's classes and framework) in BINARY_DIR, runs its host example on
# the sample rules and compares what it prints with HOST_EXAMPLE's, the same
# program built on this tree's own classes.
#   cmake -DSOURCE_DIR=<repo root> -DBINARY_DIR=<dir> -DGENERATOR=<generator>
#         -DCXX=<compiler> -DHOST_EXAMPLE=<program> -P RunSeamBuild.cmake
cmake_policy(VERSION 3.25)
function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result
        OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what} failed (${result}):\n${out}")
    endif()
endfunction()

run("configuring the seam build" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/platform-seam/project
    -B ${BINARY_DIR} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release
    -DQV_SOURCE_DIR=${SOURCE_DIR})
run("building the seam build" ${CMAKE_COMMAND} --build ${BINARY_DIR} --parallel 4)

set(rules ${SOURCE_DIR}/examples/rules)
execute_process(COMMAND ${BINARY_DIR}/seam_host ${rules} RESULT_VARIABLE seam_result
    OUTPUT_VARIABLE seam_out ERROR_VARIABLE seam_err)
execute_process(COMMAND ${HOST_EXAMPLE} ${rules} RESULT_VARIABLE own_result
    OUTPUT_VARIABLE own_out)
if(NOT seam_result EQUAL 0 OR NOT own_result EQUAL 0 OR NOT seam_out STREQUAL own_out)
    message(FATAL_ERROR "the host example answers differently on the platform's classes "
        "(exit ${seam_result}):\n${seam_out}${seam_err}\non this tree's own (exit ${own_result}):\n${own_out}")
endif()
message(STATUS "the host example answers alike on both classes:\n${seam_out}")
