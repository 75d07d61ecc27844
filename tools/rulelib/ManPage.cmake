# SPDX-License-Identifier: MIT
# Writes the manual page of rulelib with help2man from the built tool's own
# help: the tool's page (synopsis, options, commands, exit status) and, as
# the section COMMANDS, the page of every command its help lists, verbatim.
#
# cmake -DRULELIB=tool -DHELP2MAN=help2man -DOUTPUT=rulelib.1 -P ManPage.cmake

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

run_tool(page --help)
string(REGEX MATCH "\nCommands:\n(  [^\n]*\n)+" commands "${page}")
string(REGEX MATCHALL "\n  [a-z][a-z0-9-]*" names "${commands}")
if(NOT names)
    message(FATAL_ERROR "rulelib --help lists no commands")
endif()

set(include "[COMMANDS]\n")
foreach(name IN LISTS names)
    string(STRIP "${name}" name)
    run_tool(command_page help ${name})
    to_roff(command_page "${command_page}")
    string(APPEND include ".SS \"rulelib ${name}\"\n.nf\n${command_page}.fi\n")
endforeach()
# How the tool reports what goes wrong, which its help pages leave out.
string(APPEND include [=[
[DIAGNOSTICS]
Results go to standard output, messages to standard error as
.BR "rulelib: " ...
Every mistake on the command line is said in the tool's own words, naming
the option as typed, its command and what it takes, for example
.RB \(lq "\-\-type of find takes a whole number ..., not ""abc""" \(rq,
.RB \(lq "\-\-names of find needs 2 values ..." \(rq,
.RB \(lq "find takes \-\-type or \-\-names, not both" \(rq
or
.RB \(lq "list needs DIR (folder of rule files)" \(rq,
and exits with status 2.
.PP
A path of the wrong kind is named for what it is:
.RB \(lq "cannot dump ""DIR"": it is a folder, not a rule file" \(rq,
.RB \(lq "cannot list ""FILE"": it is a file, not a folder of rule files" \(rq;
a path that names nothing
.RB \(lq "does not exist" \(rq.
.PP
A failed write to standard output names the system's reason
.RB ( "cannot write to standard output: No space left on device" ),
and memory running out says
.BR "out of memory" ;
both exit with status 2, so a result cut short never passes for a whole
one. An internal fault of the tool says
.B "internal fault: ..."
and exits with status 3.
]=])
get_filename_component(include_file ${OUTPUT}.include ABSOLUTE)
file(WRITE ${include_file} "${include}")

execute_process(
    COMMAND ${HELP2MAN} --no-info --locale=C.UTF-8
        "--name=shows what the rule library sees in a folder of rule files"
        --include=${include_file} --output=${OUTPUT} ${RULELIB}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man failed (${status})")
endif()
