# SPDX-License-Identifier: MIT
# Runs the layering check (cmake/CheckFrameworkSeam.cmake) on small trees
# written into BINARY_DIR, one source per case: it must fail naming the
# source and its line for every include that breaks the layering, and pass
# the includes each layer may make.
#   cmake -DSOURCE_DIR=<repo root> -DBINARY_DIR=<dir> -P SeamCheckCases.cmake
cmake_policy(VERSION 3.25)

# Each case: the source's path in the tree | its include line | refused or
# allowed.
set(cases
    "tools/rulelib/A.cpp|#include \"platform/vantor/CFileToolkit.h\"|refused"
    "tools/rulelib/A.cpp|#include \"platform/classlib/Utf8.h\"|refused"
    "tools/rulelib/A.h|#include <platform/classlib/Utf8.h>|refused"
    "tools/rulelib/A.cpp|#include \"rules/CCatalogRulesManager.h\"|refused"
    "tools/rulelib/A.cpp|  #  include <library/GsEnumTables.h>|refused"
    "tools/rulelib/A.cpp|#include \"framework/Vantor.h\"|refused"
    "tools/other/A.cpp|#include \"Own.h\"|refused"
    "src/rules/A.cpp|#include \"platform/vantor/CFileToolkit.h\"|refused"
    "src/inspect/A.h|#include <platform/classlib/Utf8.h>|refused"
    "tools/rulelib/A.cpp|#include \"inspect/Text.h\"|allowed"
    "tools/rulelib/A.cpp|#include \"QvZjQd2YsRuleLib/ClassLibTypes.h\"|allowed"
    "tools/rulelib/A.cpp|#include <QvZjQd2YsRuleLib/ClassLibTypes.h>|allowed"
    "tools/rulelib/A.cpp|#include \"ClassLibTypes.h\"|refused"
    "src/rules/A.cpp|#include \"ClassLibTypes.h\"|refused"
    "tests/rules/A_test.cpp|#include <ClassLibTypes.h>|refused"
    "docs/examples/host.cpp|#include <ClassLibTypes.h>|refused"
    "docs/examples/host.cpp|#include <QvZjQd2YsRuleLib/ClassLibTypes.h>|allowed"
    "tests/host/A.cpp|#include \"ClassLibTypes.h\"|allowed"
    "include/QvZjQd2YsRuleLib/A.h|#include <ClassLibTypes.h>|refused"
    "include/QvZjQd2YsRuleLib/A.h|#include \"QvZjQd2YsRuleLib/ClassLibTypes.h\"|refused"
    "include/QvZjQd2YsRuleLib/A.h|#include <QvZjQd2YsRuleLib/ClassLibTypes.h>|refused"
    "include/QvZjQd2YsRuleLib/A.h|#include \"ClassLibTypes.h\"|allowed"
    "include/QvZjQd2YsRuleLib/A.h|#include QVRULELIB_PLATFORM_STRING_HEADER|allowed"
    "include/QvZjQd2YsRuleLib/A.h|#include <cstdint>|allowed"
    "tools/rulelib/A.cpp|#include \"Own.h\"|allowed"
    "tools/rulelib/A.cpp|#include <CLI/CLI.hpp>|allowed"
    "tools/rulelib/A.cpp|#include <utf8proc.h>|allowed"
    "tools/rulelib/A.cpp|#include <vector>|allowed"
    "src/framework/A.h|#include \"platform/classlib/Utf8.h\"|allowed"
    "src/inspect/A.cpp|#include \"rules/CCatalogRulesManager.h\"|allowed")

set(failures)
set(number 0)
foreach(case IN LISTS cases)
    math(EXPR number "${number} + 1")
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 source)
    list(GET fields 1 include)
    list(GET fields 2 expected)
    # The smallest tree the check reads: one source of src/, a public
    # header in its folder, a tool's own header, a host's header named as the
    # public one, and the case's source.
    set(tree "${BINARY_DIR}/case${number}")
    file(REMOVE_RECURSE "${tree}")
    file(WRITE "${tree}/src/inspect/Text.h" "// a header of the analysis layer\n")
    file(WRITE "${tree}/src/rules/CCatalogRulesManager.h" "// a header of the system\n")
    file(WRITE "${tree}/src/library/GsEnumTables.h" "// a header of the system\n")
    file(WRITE "${tree}/include/QvZjQd2YsRuleLib/ClassLibTypes.h" "// a public header\n")
    file(WRITE "${tree}/platform/classlib/Utf8.h" "// a header of the platform\n")
    file(WRITE "${tree}/tools/rulelib/Own.h" "#include <string>\n")
    file(WRITE "${tree}/tests/host/own/ClassLibTypes.h" "// a host's own, named as ours\n")
    file(WRITE "${tree}/${source}" "// the case\n${include}\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree}
            -P ${SOURCE_DIR}/cmake/CheckFrameworkSeam.cmake
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(FIND "${out}" "${source}: ${include}" named)
    if(expected STREQUAL "refused" AND (result EQUAL 0 OR named EQUAL -1))
        list(APPEND failures "${source} with '${include}' passed or went unnamed:\n${out}")
    elseif(expected STREQUAL "allowed" AND NOT result EQUAL 0)
        list(APPEND failures "${source} with '${include}' was refused:\n${out}")
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n" listed)
    message(FATAL_ERROR "${listed}")
endif()
message(STATUS "${number} cases judged as the layering says")
