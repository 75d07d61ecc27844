# SPDX-License-Identifier: MIT
# Fails when the shared library holds code that is the tool's and the tests'
# alone: the analysis layer (namespace inspect, src/inspect) and what reads
# the parser's own state for it (the document diagnostics and the strict XML
# check, with its parser). Reads every symbol of the file, not only the
# exported ones, so that code linked in but hidden still shows.
#   cmake -DLIBRARY=<file> -DTOOL=<nm> -P CheckLeftOut.cmake
foreach(var LIBRARY TOOL)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckLeftOut.cmake needs -D${var}=...")
    endif()
endforeach()

execute_process(COMMAND "${TOOL}" -C "${LIBRARY}"
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TOOL} failed on ${LIBRARY}: ${result}\n${errors}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

# A file stripped of its symbols would pass whatever it holds: the loader's
# own class must be listed.
set(present OFF)
set(offenders)
foreach(line IN LISTS lines)
    if(line MATCHES "CConvertRuleLibManager::LoadRuleLibs")
        set(present ON)
    endif()
    if(line MATCHES "inspect::|DocumentDiagnostics|StrictXmlChecker|StrictXmlInput|EncodingDeclaration|XML_Parse|xmlCtxtReadMemory")
        list(APPEND offenders "${line}")
    endif()
endforeach()
if(NOT present)
    message(FATAL_ERROR "${LIBRARY} lists no symbol of the loader: it has no symbol table to check")
endif()
if(offenders)
    list(LENGTH offenders count)
    list(SUBLIST offenders 0 20 shown)
    list(JOIN shown "\n  " shown)
    message(FATAL_ERROR "${LIBRARY} holds ${count} symbols of the analysis layer or the "
        "document diagnostics, which the shipped library must leave out:\n  ${shown}")
endif()
message(STATUS "${LIBRARY}: no symbol of the analysis layer or the document diagnostics")
