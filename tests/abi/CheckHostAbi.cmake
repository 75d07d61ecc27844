# SPDX-License-Identifier: MIT
# Checks the public headers against the ABI of the host's compiler (the
# Microsoft C++ ABI), with clang targeting it:
#   cmake -DCLANG=<clang++> -DLLD_LINK=<lld-link> -DREADOBJ=<llvm-readobj>
#         -DARCH=x86_64|i686 -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch dir>
#         -DSTDCXX_DIR=<libstdc++ headers> -DSTDCXX_TARGET_DIR=<their target dir>
#         -DWINDOWS_INCLUDE=<C runtime headers> -P CheckHostAbi.cmake
#
# 1. HostAbiProbe.cpp, a host's translation unit, is compiled for the target
#    (its static_asserts hold the layouts of the structures that cross the
#    boundary). Each interface's virtual table, as dumped by the compiler,
#    must equal vtables.txt slot for slot, and no interface may declare two
#    virtual functions of one name: that compiler groups overloads in an
#    order of its own, so the slots would differ from the declaration order.
# 2. The host's calls must import the twelve functions of cmake/exports.txt
#    under their plain names and the factory under the name of
#    factory-names.txt.
# 3. HostAbiExports.cpp, stub definitions of the entry points, is linked into
#    a DLL (lld-link, no runtime): its export table must hold exactly those
#    thirteen names, the twelve without @N.
# On x86 both files are compiled with __stdcall as the default convention,
# as a host or library built with /Gz would be: the convention the header
# declares must decide. Every difference found is listed, then the check
# fails.
cmake_minimum_required(VERSION 3.25)

foreach(var CLANG LLD_LINK READOBJ ARCH SOURCE_DIR WORK_DIR STDCXX_DIR STDCXX_TARGET_DIR
        WINDOWS_INCLUDE)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
        message(FATAL_ERROR "CheckHostAbi.cmake needs -D${var}=...")
    endif()
endforeach()
foreach(tool CLANG LLD_LINK READOBJ)
    if(NOT EXISTS "${${tool}}")
        message(FATAL_ERROR "${tool} not found ('${${tool}}'): install clang, lld and llvm "
            "(scripts/setup.sh)")
    endif()
endforeach()

set(abi_dir ${SOURCE_DIR}/tests/abi)
file(MAKE_DIRECTORY ${WORK_DIR})

# The command line that compiles the public headers for the target. That
# compiler's standard headers are not here, so mingw-w64's libstdc++ and C
# runtime headers stand in (no standard library type crosses the boundary),
# given the atomics macros that libstdc++ expects its own compiler to
# predefine. -Wno-#warnings: libstdc++'s configuration header warns that
# this target offers __int128 without defining __STRICT_ANSI__.
set(compile ${CLANG} --target=${ARCH}-pc-windows-msvc -std=c++17 -nostdinc++
    -isystem ${STDCXX_DIR} -isystem ${STDCXX_TARGET_DIR} -isystem ${WINDOWS_INCLUDE}
    -Wno-\#warnings -I${SOURCE_DIR}/include -D__GCC_ATOMIC_TEST_AND_SET_TRUEVAL=1)
foreach(type BOOL CHAR CHAR16_T CHAR32_T WCHAR_T SHORT INT LONG LLONG POINTER)
    list(APPEND compile -D__GCC_ATOMIC_${type}_LOCK_FREE=2)
endforeach()
if(ARCH STREQUAL "i686")
    list(APPEND compile -Xclang -fdefault-calling-conv=stdcall)
elseif(NOT ARCH STREQUAL "x86_64")
    message(FATAL_ERROR "ARCH must be x86_64 or i686, not '${ARCH}'")
endif()

set(problems)

# --- 1. Virtual tables ------------------------------------------------------
set(probe_ir ${WORK_DIR}/HostAbiProbe.ll)
execute_process(
    COMMAND ${compile} -S -emit-llvm -o ${probe_ir} -Xclang -fdump-vtable-layouts
        ${abi_dir}/HostAbiProbe.cpp
    OUTPUT_VARIABLE dump ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "HostAbiProbe.cpp does not compile for ${ARCH}-pc-windows-msvc:\n"
        "${errors}")
endif()
file(WRITE ${WORK_DIR}/vtable-dump.txt "${dump}")

# qv_read_tables(<file> <prefix>): <prefix>_classes lists the classes of the
# file in order, <prefix>_<key> the slots of each ("<slot> <function>"), with
# <key> from string(MAKE_C_IDENTIFIER). The file is either the compiler's dump
# (only each class's own table counts, without its RTTI entry and the "[pure]"
# marks) or vtables.txt (a class name alone on a line, its slots below it as
# "  <slot> | <function>").
function(qv_read_tables file prefix)
    file(STRINGS ${file} lines)
    set(classes)
    set(class "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^VFTable for (.*) \\([0-9]+ entr(y|ies)\\)\\.$")
            # "VFTable for 'Base' in 'Derived' (N entries)." is Derived's table.
            string(REGEX REPLACE ".*'([^']*)'$" "\\1" class "${CMAKE_MATCH_1}")
            if(class MATCHES "^(probe|std)::" OR class IN_LIST classes)
                set(class "")
            endif()
        elseif(line MATCHES "^([^ #][^ ]*)$")
            set(class "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^ +([0-9]+) \\| (.*)$")
            if(class STREQUAL "")
                continue()
            endif()
            set(function "${CMAKE_MATCH_2}")
            set(slot "${CMAKE_MATCH_1}")
            string(MAKE_C_IDENTIFIER "${class}" key)
            if(NOT class IN_LIST classes)
                list(APPEND classes "${class}")
                set(slots_${key})
                set(shift 0)
            endif()
            if(function MATCHES " RTTI$")
                set(shift 1)
                continue()
            endif()
            math(EXPR slot "${slot} - ${shift}")
            string(REGEX REPLACE " \\[pure\\]$" "" function "${function}")
            list(APPEND slots_${key} "${slot} ${function}")
        elseif(NOT line MATCHES "^[ \t]*(#.*)?$")
            set(class "")
        endif()
    endforeach()
    set(${prefix}_classes "${classes}" PARENT_SCOPE)
    foreach(class IN LISTS classes)
        string(MAKE_C_IDENTIFIER "${class}" key)
        set(${prefix}_${key} "${slots_${key}}" PARENT_SCOPE)
    endforeach()
endfunction()

qv_read_tables(${abi_dir}/vtables.txt expected)
qv_read_tables(${WORK_DIR}/vtable-dump.txt actual)

foreach(class IN LISTS expected_classes)
    string(MAKE_C_IDENTIFIER "${class}" key)
    if(NOT class IN_LIST actual_classes)
        list(APPEND problems "${class}: no virtual table in the dump (does HostAbiProbe.cpp "
            "still implement it?)")
        continue()
    endif()
    list(LENGTH expected_${key} expected_count)
    list(LENGTH actual_${key} actual_count)
    set(index 0)
    while(index LESS expected_count OR index LESS actual_count)
        set(want "(none)")
        set(got "(none)")
        if(index LESS expected_count)
            list(GET expected_${key} ${index} want)
        endif()
        if(index LESS actual_count)
            list(GET actual_${key} ${index} got)
        endif()
        if(NOT want STREQUAL got)
            list(APPEND problems "${class}: slot expected '${want}', laid out '${got}'")
        endif()
        math(EXPR index "${index} + 1")
    endwhile()
endforeach()
foreach(class IN LISTS actual_classes)
    string(MAKE_C_IDENTIFIER "${class}" key)
    if(NOT class IN_LIST expected_classes)
        list(JOIN actual_${key} "\n    " slots)
        list(APPEND problems
            "${class}: a virtual table that vtables.txt does not list:\n    ${slots}")
    endif()
    # Overloads: one name on two slots of one table.
    set(names)
    foreach(entry IN LISTS actual_${key})
        if(NOT entry MATCHES "~" AND entry MATCHES "([A-Za-z_][A-Za-z_0-9]*)\\(")
            set(name "${CMAKE_MATCH_1}")
            if(name IN_LIST names)
                list(APPEND problems "${class}: overloaded virtual function ${name}: that "
                    "compiler groups overloads out of declaration order, so the slots "
                    "would not be the ones declared (give each overload a name of its own)")
            endif()
            list(APPEND names "${name}")
        endif()
    endforeach()
endforeach()

# --- 2. Names the host imports ---------------------------------------------
file(STRINGS ${SOURCE_DIR}/cmake/exports.txt plain_names REGEX "^[A-Za-z]")
file(STRINGS ${abi_dir}/factory-names.txt factory_lines REGEX "^${ARCH} ")
if(NOT factory_lines)
    message(FATAL_ERROR "factory-names.txt has no line for ${ARCH}")
endif()
string(REGEX REPLACE "^${ARCH} +" "" factory "${factory_lines}")

file(READ ${probe_ir} ir)
foreach(name IN LISTS plain_names factory)
    if(name STREQUAL factory)
        set(symbol "@\"${factory}\"(")
    else()
        set(symbol "@${name}(")
    endif()
    string(FIND "${ir}" "${symbol}" at)
    if(at EQUAL -1)
        set(pattern "${name}")
        if(name STREQUAL factory)
            set(pattern "API_NewGsRuleManager")
        endif()
        string(REGEX MATCHALL "declare[^\n]*${pattern}[^\n]*" seen "${ir}")
        list(JOIN seen "\n    " seen)
        list(APPEND problems "the host does not import ${symbol}, but:\n    ${seen}")
    endif()
endforeach()

# --- 3. Names the DLL exports ----------------------------------------------
set(stub_object ${WORK_DIR}/HostAbiExports.obj)
set(stub_dll ${WORK_DIR}/HostAbiExports.dll)
execute_process(
    COMMAND ${compile} -DQVRULELIB_BUILDING_DLL -c -o ${stub_object} ${abi_dir}/HostAbiExports.cpp
    ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "HostAbiExports.cpp does not compile for ${ARCH}:\n${errors}")
endif()
execute_process(
    COMMAND ${LLD_LINK} /dll /noentry /nodefaultlib /out:${stub_dll} ${stub_object}
    OUTPUT_VARIABLE errors ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lld-link cannot link the stub DLL for ${ARCH}:\n${errors}")
endif()
execute_process(COMMAND ${READOBJ} --coff-exports ${stub_dll}
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "llvm-readobj cannot read ${stub_dll}:\n${errors}")
endif()
# "Name: <name>" per export; the empty one is the table's ordinal base.
string(REGEX MATCHALL "\n *Name: [^\n]+" exported "${listing}")
list(TRANSFORM exported REPLACE "^\n *Name: " "")
set(wanted ${plain_names} ${factory})
foreach(name IN LISTS wanted)
    if(NOT name IN_LIST exported)
        list(APPEND problems "the DLL does not export ${name}")
    endif()
endforeach()
foreach(name IN LISTS exported)
    if(NOT name IN_LIST wanted)
        list(APPEND problems "the DLL exports ${name}, which is not one of the thirteen names")
    endif()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "the public headers do not give the host's ABI on ${ARCH}:\n  ${text}\n"
        "(the compiler's dump is in ${WORK_DIR}/vtable-dump.txt)")
endif()
list(LENGTH expected_classes class_count)
message(STATUS "${ARCH}: ${class_count} virtual tables as expected, the thirteen names "
    "imported and exported as the host expects")
