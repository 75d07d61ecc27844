# SPDX-License-Identifier: MIT
# run(OUT COMMAND...): for the test scripts of this folder. Runs COMMAND and
# fails with its output unless it succeeds; OUT receives its standard output.
function(run out)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command}: ${result}\n${stdout}${stderr}")
    endif()
    set(${out} "${stdout}" PARENT_SCOPE)
endfunction()
