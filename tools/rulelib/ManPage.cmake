# SPDX-License-Identifier: MIT
# Writes the manual page of rulelib from its source, rulelib.1.roff, with what
# must follow the tool and the library filled in: the list of commands and
# the exit statuses from the built tool's help, the page of every command
# its help lists, verbatim, as the section COMMANDS, and one line for each
# code of check from the table the tool itself reports from
# (src/inspect/DiagnosticCodes.cpp), the same table that
# docs/check-diagnostics.md is tested against.
#
# cmake -DRULELIB=tool -DSOURCE=rulelib.1.roff -DCODES=DiagnosticCodes.cpp
#       -DDOCDIR=dir -DCOMPLETIONDIR=dir -DVERSION=x.y.z -DOUTPUT=rulelib.1
#       -P ManPage.cmake
#
# The date is the day of the build, or of SOURCE_DATE_EPOCH when that is set
# (a reproducible build), in the form mandoc and groff both take.
foreach(var RULELIB SOURCE CODES DOCDIR COMPLETIONDIR VERSION OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "ManPage.cmake needs -D${var}=...")
    endif()
endforeach()

function(run_tool output_variable)
    execute_process(COMMAND ${RULELIB} ${ARGN}
        OUTPUT_VARIABLE output RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "rulelib ${ARGN} failed (${status})")
    endif()
    set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()

# text as roff lines that show it as it is: a backslash, a minus and a
# leading dot or quote are escaped.
function(to_roff output_variable text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    set(${output_variable} "${text}" PARENT_SCOPE)
endfunction()

# Running text as roff: a backslash and a leading dot or quote are escaped;
# hyphens stay hyphens.
function(to_roff_text output_variable text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    set(${output_variable} "${text}" PARENT_SCOPE)
endfunction()

# Semicolons and brackets, which a CMake list gives a meaning, travel as
# control characters while text is taken apart as a list.
string(ASCII 26 qv_semicolon)
string(ASCII 27 qv_open)
string(ASCII 28 qv_close)
function(encode output_variable text)
    string(REPLACE ";" "${qv_semicolon}" text "${text}")
    string(REPLACE "[" "${qv_open}" text "${text}")
    string(REPLACE "]" "${qv_close}" text "${text}")
    set(${output_variable} "${text}" PARENT_SCOPE)
endfunction()
function(decode output_variable text)
    string(REPLACE "${qv_semicolon}" ";" text "${text}")
    string(REPLACE "${qv_open}" "[" text "${text}")
    string(REPLACE "${qv_close}" "]" text "${text}")
    set(${output_variable} "${text}" PARENT_SCOPE)
endfunction()

# text as lines of at most about 72 bytes, broken at blanks: roff fills them
# again, and mandoc prefers input lines of at most 80 bytes.
function(wrap output_variable text)
    encode(text "${text}")
    string(REPLACE " " ";" words "${text}")
    set(wrapped "")
    set(line "")
    foreach(word IN LISTS words)
        string(LENGTH "${line} ${word}" length)
        if(line STREQUAL "")
            set(line "${word}")
        elseif(length GREATER 72)
            string(APPEND wrapped "${line}\n")
            set(line "${word}")
        else()
            string(APPEND line " ${word}")
        endif()
    endforeach()
    decode(text "${wrapped}${line}")
    set(${output_variable} "${text}" PARENT_SCOPE)
endfunction()

run_tool(page --help)
encode(page "${page}")

# The commands, as tagged paragraphs: "  name   purpose" lines.
string(REGEX MATCH "\nCommands:\n(  [^\n]*\n)+" commands "${page}")
string(REGEX MATCHALL "\n  [a-z][a-z0-9-]*[^\n]*" command_lines "${commands}")
if(NOT command_lines)
    message(FATAL_ERROR "rulelib --help lists no commands")
endif()
set(COMMAND_LIST "")
set(COMMANDS "")
foreach(line IN LISTS command_lines)
    decode(line "${line}")
    string(REGEX MATCH "^\n  ([a-z][a-z0-9-]*) +(.*)$" ignored "${line}")
    set(name "${CMAKE_MATCH_1}")
    to_roff_text(purpose "${CMAKE_MATCH_2}")
    string(APPEND COMMAND_LIST ".TP\n.B ${name}\n${purpose}\n")
    run_tool(command_page help ${name})
    to_roff(command_page "${command_page}")
    string(APPEND COMMANDS ".SS \"rulelib ${name}\"\n.nf\n${command_page}.fi\n")
endforeach()
string(REGEX REPLACE "\n$" "" COMMAND_LIST "${COMMAND_LIST}")
string(REGEX REPLACE "\n$" "" COMMANDS "${COMMANDS}")

# The exit statuses: "  N  meaning" with its continuation lines indented.
string(REGEX MATCH "\nExit status:\n(  [^\n]*\n)+" statuses "${page}")
string(REGEX MATCHALL "\n  [0-9]  [^\n]*(\n     [^\n]*)*" status_entries "${statuses}")
if(NOT status_entries)
    message(FATAL_ERROR "rulelib --help gives no exit status")
endif()
set(EXIT_STATUS "")
foreach(entry IN LISTS status_entries)
    decode(entry "${entry}")
    string(REGEX MATCH "^\n  ([0-9])  (.*)$" ignored "${entry}")
    set(number "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "\n +" " " meaning "${CMAKE_MATCH_2}")
    wrap(meaning "${meaning}")
    to_roff_text(meaning "${meaning}")
    string(APPEND EXIT_STATUS ".TP\n.B ${number}\n${meaning}\n")
endforeach()
string(REGEX REPLACE "\n$" "" EXIT_STATUS "${EXIT_STATUS}")

# The codes of check, one tagged line each: code, severity, meaning.
file(READ ${CODES} code_table)
encode(code_table "${code_table}")
string(REGEX MATCHALL "\n *\\{\"[a-z-]+\", Severity::[A-Za-z]+, \"[^\n]*\"\\}," code_rows
    "${code_table}")
if(NOT code_rows)
    message(FATAL_ERROR "${CODES} holds no row of diagnostic codes")
endif()
set(DIAGNOSTIC_CODES "")
foreach(row IN LISTS code_rows)
    decode(row "${row}")
    string(REGEX MATCH "\\{\"([a-z-]+)\", Severity::([A-Za-z]+), \"(.*)\"\\},$" ignored "${row}")
    set(code "${CMAKE_MATCH_1}")
    string(TOLOWER "${CMAKE_MATCH_2}" severity)
    set(help "${CMAKE_MATCH_3}")
    to_roff(code "${code}")
    wrap(help "${help}")
    to_roff_text(help "${help}")
    string(APPEND DIAGNOSTIC_CODES ".TP\n.BR ${code} \" (${severity})\"\n${help}\n")
endforeach()
string(REGEX REPLACE "\n$" "" DIAGNOSTIC_CODES "${DIAGNOSTIC_CODES}")

string(TIMESTAMP DATE "%Y-%m-%d" UTC)
file(READ ${SOURCE} source)
string(CONFIGURE "${source}" man_page @ONLY)
file(WRITE ${OUTPUT} "${man_page}")
