# SPDX-License-Identifier: MIT
# cmake -DFUZZER=... -DWORK_DIR=... -DCORPUS=... [-DDICT=...] -DSEED=N -DRUNS=M -P RunFuzzer.cmake
#
# One fixed run of a libFuzzer binary: M inputs from seed N, in one process,
# starting from the seed corpus CORPUS. What the run adds goes into a fresh
# WORK_DIR/corpus (emptied first, so that every run starts alike), and a
# crashing input into WORK_DIR; CORPUS itself is only read. Fails when the
# fuzzer reports a fault.
foreach(variable FUZZER WORK_DIR CORPUS SEED RUNS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "RunFuzzer.cmake needs -D${variable}=...")
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/corpus)
set(options -seed=${SEED} -runs=${RUNS} -timeout=60 -print_final_stats=1
    -artifact_prefix=${WORK_DIR}/)
if(DICT)
    list(APPEND options -dict=${DICT})
endif()
execute_process(COMMAND ${FUZZER} ${options} ${WORK_DIR}/corpus ${CORPUS}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the input that failed is in ${WORK_DIR}")
endif()
