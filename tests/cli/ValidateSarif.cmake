# SPDX-License-Identifier: MIT
# Runs rulelib check --format sarif on RULES, once counting columns in code
# points and once in UTF-16 units, and validates both logs against the
# SARIF 2.1.0 schema with VALIDATOR (Python's jsonschema).
#   cmake -DRULELIB=rulelib [-DRUN=emulator|args] -DRULES=folder -DSCHEMA=file
#         -DVALIDATOR=validate_sarif.py -DPYTHON=python3 -DOUT=dir -P ValidateSarif.cmake
foreach(var RULELIB RULES SCHEMA VALIDATOR PYTHON OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "ValidateSarif.cmake needs -D${var}=...")
    endif()
endforeach()
string(REPLACE "|" ";" run "${RUN}")
set(logs)
foreach(unit character utf-16)
    set(log ${OUT}/check-${unit}.sarif)
    # The sample rules hold an error: check exits with 1.
    execute_process(COMMAND ${run} ${RULELIB} check --format sarif --column-unit ${unit} ${RULES}
        OUTPUT_FILE ${log} ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 1)
        message(FATAL_ERROR "rulelib check --format sarif exited with ${result}: ${errors}")
    endif()
    list(APPEND logs ${log})
endforeach()
execute_process(COMMAND ${PYTHON} ${VALIDATOR} ${SCHEMA} ${logs}
    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the SARIF logs do not validate:\n${report}")
endif()
