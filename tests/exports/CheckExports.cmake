# SPDX-License-Identifier: MIT
# Compares the export table of the shared library with cmake/exports.txt.
#   cmake -DLIBRARY=<file> -DEXPECTED=<exports.txt> -DFORMAT=elf|pe
#         -DTOOL=<nm for elf, objdump for pe> -P CheckExports.cmake
# elf: the names `nm -D --defined-only` lists. pe: the names of the export
# table that `objdump -p` prints. Fails listing every missing and every
# unexpected name.
foreach(var LIBRARY EXPECTED FORMAT TOOL)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckExports.cmake needs -D${var}=...")
    endif()
endforeach()

file(STRINGS "${EXPECTED}" expected_lines REGEX "^[^#]")
set(expected)
foreach(line IN LISTS expected_lines)
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "")
        list(APPEND expected "${line}")
    endif()
endforeach()

if(FORMAT STREQUAL "elf")
    execute_process(COMMAND "${TOOL}" -D --defined-only "${LIBRARY}"
        OUTPUT_VARIABLE listing RESULT_VARIABLE result)
elseif(FORMAT STREQUAL "pe")
    execute_process(COMMAND "${TOOL}" -p "${LIBRARY}"
        OUTPUT_VARIABLE listing RESULT_VARIABLE result)
else()
    message(FATAL_ERROR "FORMAT must be elf or pe, not '${FORMAT}'")
endif()
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TOOL} failed on ${LIBRARY}: ${result}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(actual)
set(in_table OFF)
foreach(line IN LISTS lines)
    if(FORMAT STREQUAL "elf")
        # "<address> <type> <name>[@version]"
        if(line MATCHES "^[0-9a-fA-F]* *[A-Za-z] ([^ @]+)")
            list(APPEND actual "${CMAKE_MATCH_1}")
        endif()
    else()
        # "[Ordinal/Name Pointer] Table" then "\t[   0] ... <name>" rows up to
        # the first blank line.
        if(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
            set(in_table ON)
        elseif(in_table AND line MATCHES "^[ \t]*\\[ *[0-9]+\\].* ([^ ]+)$")
            list(APPEND actual "${CMAKE_MATCH_1}")
        elseif(in_table AND line MATCHES "^[ \t]*$")
            set(in_table OFF)
        endif()
    endif()
endforeach()

set(missing ${expected})
set(unexpected ${actual})
if(actual)
    list(REMOVE_ITEM missing ${actual})
endif()
if(expected)
    list(REMOVE_ITEM unexpected ${expected})
endif()
list(LENGTH actual actual_count)
list(REMOVE_DUPLICATES actual)
list(LENGTH actual unique_count)
if(missing OR unexpected OR NOT actual_count EQUAL unique_count)
    set(missing_text "(none)")
    set(unexpected_text "(none)")
    if(missing)
        list(JOIN missing "\n  " missing_text)
    endif()
    if(unexpected)
        list(JOIN unexpected "\n  " unexpected_text)
    endif()
    message(FATAL_ERROR "export table of ${LIBRARY} differs from ${EXPECTED}\n"
        "missing:\n  ${missing_text}\nunexpected:\n  ${unexpected_text}\n"
        "(${actual_count} exported, ${unique_count} distinct)")
endif()
list(LENGTH expected expected_count)
message(STATUS "${LIBRARY}: exactly the ${expected_count} expected names")
