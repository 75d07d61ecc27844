# SPDX-License-Identifier: MIT
# qv_check_licences(TREE DOCDIR LICENSE LICENCES): the installed or unpacked
# TREE carries, in DOCDIR (relative to it), the project's LICENSE (the same
# bytes as the file LICENSE) and, in DOCDIR/licenses, exactly the licence of
# each library of other projects compiled into its binaries: LICENCES is
# "FILE:NAME,NAME,...|FILE:..." (a binary without any such library gives no
# names), the index licenses/README.txt names for each FILE exactly those
# NAMEs, and each licenses/NAME.txt holds a copyright statement and a licence.
cmake_policy(VERSION 3.25)
function(qv_check_licences tree docdir license licences)
    set(doc ${tree}/${docdir})
    if(NOT EXISTS ${doc}/LICENSE)
        message(FATAL_ERROR "${docdir}/LICENSE is missing from ${tree}")
    endif()
    file(SHA256 ${doc}/LICENSE installed)
    file(SHA256 ${license} source)
    if(NOT installed STREQUAL source)
        message(FATAL_ERROR "${docdir}/LICENSE in ${tree} differs from ${license}")
    endif()
    if(NOT EXISTS ${doc}/licenses/README.txt)
        message(FATAL_ERROR "${docdir}/licenses/README.txt is missing from ${tree}")
    endif()
    file(STRINGS ${doc}/licenses/README.txt index)

    string(REPLACE "|" ";" licences "${licences}")
    set(wanted)
    foreach(entry IN LISTS licences)
        if(NOT entry MATCHES "^([^:]+):(.*)$")
            message(FATAL_ERROR "not FILE:NAME,...: '${entry}'")
        endif()
        set(binary ${CMAKE_MATCH_1})
        string(REPLACE "," ";" names "${CMAKE_MATCH_2}")
        list(SORT names)
        list(APPEND wanted ${names})
        list(JOIN names ", " line)
        if(line STREQUAL "")
            set(line "nothing but its own code")
        endif()
        if(NOT "${binary}: ${line}" IN_LIST index)
            list(JOIN index "\n  " shown)
            message(FATAL_ERROR "licenses/README.txt in ${tree} does not say\n"
                "  ${binary}: ${line}\nbut\n  ${shown}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES wanted)
    list(SORT wanted)

    file(GLOB present RELATIVE ${doc}/licenses ${doc}/licenses/*)
    list(REMOVE_ITEM present README.txt)
    list(TRANSFORM present REPLACE "\\.txt$" "")
    list(SORT present)
    if(NOT present STREQUAL wanted)
        message(FATAL_ERROR "${docdir}/licenses in ${tree} holds the licences of\n  ${present}\n"
            "but its binaries have compiled in\n  ${wanted}")
    endif()
    foreach(name IN LISTS wanted)
        file(READ ${doc}/licenses/${name}.txt text)
        if(NOT text MATCHES "Copyright" OR NOT text MATCHES "License")
            message(FATAL_ERROR "licenses/${name}.txt in ${tree} holds no copyright and licence")
        endif()
    endforeach()
    list(LENGTH wanted count)
    message(STATUS "${tree}: LICENSE and the ${count} licences of what its binaries compile in")
endfunction()
