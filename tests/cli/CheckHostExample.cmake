# SPDX-License-Identifier: MIT
# Runs the host example on the sample rules in the C locale and in a UTF-8
# one, and checks that each time it prints exactly the lines of EXPECTED,
# byte for byte, each ending in LINE_END; and that DOC, the page that shows
# the example, shows exactly those lines as its output.
#   cmake -DPROGRAM=host_example [-DRUN=emulator|args] -DRULES=folder
#         -DEXPECTED=file -DLINE_END=LF|CRLF -DDOC=host.md -P CheckHostExample.cmake
foreach(var PROGRAM RULES EXPECTED LINE_END DOC)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckHostExample.cmake needs -D${var}=...")
    endif()
endforeach()
string(REPLACE "|" ";" run "${RUN}")

file(READ "${EXPECTED}" lines)
file(READ "${DOC}" doc)
string(FIND "${doc}" "```\n${lines}```\n" shown)
if(shown EQUAL -1)
    message(FATAL_ERROR "${DOC} does not show the example's output:\n${lines}")
endif()

set(expected "${lines}")
if(LINE_END STREQUAL "CRLF")
    string(REPLACE "\n" "\r\n" expected "${lines}")
elseif(NOT LINE_END STREQUAL "LF")
    message(FATAL_ERROR "LINE_END must be LF or CRLF, not '${LINE_END}'")
endif()
# The output goes to a file and is compared in hex: execute_process drops
# the CR of each CR LF from output it captures, which would hide the line end.
string(HEX "${expected}" wanted)
set(file ${CMAKE_CURRENT_BINARY_DIR}/host_example.printed)
foreach(locale C C.UTF-8)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${locale} ${run} ${PROGRAM} ${RULES}
        OUTPUT_FILE ${file} ERROR_VARIABLE errors RESULT_VARIABLE result)
    file(READ ${file} printed HEX)
    if(NOT result EQUAL 0 OR NOT printed STREQUAL wanted)
        file(READ ${file} output)
        message(FATAL_ERROR "with LC_ALL=${locale} the host example exited with ${result} and "
            "printed\n${output}${errors}\ninstead of\n${lines}\nin bytes: ${printed}\n"
            "instead of: ${wanted}")
    endif()
endforeach()
