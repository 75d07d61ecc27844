# SPDX-License-Identifier: MIT
# The manual page passes mandoc's lint: no message at warning level or
# above, and mandoc exits with status 0.
#   cmake -DMANDOC=mandoc -DPAGE=rulelib.1 -P LintManPage.cmake
execute_process(COMMAND ${MANDOC} -Tlint -W warning ${PAGE}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "")
    message(FATAL_ERROR "mandoc -Tlint -W warning ${PAGE} (status ${status}):\n${out}${err}")
endif()
