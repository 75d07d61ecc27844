# SPDX-License-Identifier: MIT
# Makes the package of a build with cpack, unpacks it as a user would, and
# checks the unpacked tree: the files a host and a user need are there, and
# its rulelib lists its own sample rules exactly as the build's rulelib lists
# the source tree's.
#   cmake -DCPACK=cpack -DCONFIG=CPackConfig.cmake -DGENERATOR=DEB|ZIP
#         -DWORK=dir -DFILES=a|b|... -DTOOL=bin/rulelib -DSAMPLES=dir
#         -DREFERENCE=rulelib -DRULES=examples/rules [-DRUN=emulator|...]
#         [-DDEPENDS=regex|...] [-DLICENSE=LICENSE -DDOCDIR=dir -DLICENCES=...]
#         -P CheckPackage.cmake
# FILES, TOOL and SAMPLES are relative to the unpacked tree's top folder
# (usr/ of a Debian package, the ZIP's one folder). RUN runs both tools
# (wine for Windows). DEPENDS: patterns that the Debian package's declared
# dependencies must each match. LICENCES: the libraries compiled into each
# binary, whose licences the package must carry in DOCDIR/licenses beside
# LICENSE (CheckLicences.cmake).
foreach(var CPACK CONFIG GENERATOR WORK FILES TOOL SAMPLES REFERENCE RULES)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckPackage.cmake needs -D${var}=...")
    endif()
endforeach()
foreach(var FILES RUN DEPENDS)
    string(REPLACE "|" ";" ${var} "${${var}}")
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/CheckLicences.cmake)

file(REMOVE_RECURSE "${WORK}")
run(ignored ${CPACK} -G ${GENERATOR} --config ${CONFIG} -B ${WORK}/out)
string(TOLOWER "${GENERATOR}" extension)
file(GLOB package "${WORK}/out/*.${extension}")
list(LENGTH package count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} .${extension} files in ${WORK}/out, not one")
endif()
file(SIZE "${package}" size)
get_filename_component(package_name "${package}" NAME)
message(STATUS "${package_name}: ${size} bytes")

set(tree ${WORK}/tree)
file(MAKE_DIRECTORY ${tree})
if(GENERATOR STREQUAL "DEB")
    run(ignored dpkg-deb -x ${package} ${tree})
    run(depends dpkg-deb -f ${package} Depends)
    foreach(pattern IN LISTS DEPENDS)
        if(NOT depends MATCHES "${pattern}")
            message(FATAL_ERROR "${package_name} does not depend on '${pattern}': ${depends}")
        endif()
    endforeach()
else()
    run(ignored unzip -q ${package} -d ${tree})
endif()
file(GLOB top LIST_DIRECTORIES true "${tree}/*")
list(LENGTH top count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "${package_name} holds ${count} top-level entries, not one folder")
endif()

set(missing)
foreach(file IN LISTS FILES)
    if(NOT EXISTS "${top}/${file}")
        list(APPEND missing "${file}")
    endif()
endforeach()
if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "${package_name} lacks\n  ${missing}")
endif()

if(DEFINED LICENCES)
    qv_check_licences(${top} ${DOCDIR} ${LICENSE} "${LICENCES}")
endif()

run(listed ${RUN} ${top}/${TOOL} list ${top}/${SAMPLES})
run(expected ${RUN} ${REFERENCE} list ${RULES})
if(expected STREQUAL "" OR NOT listed STREQUAL expected)
    message(FATAL_ERROR "the packaged rulelib lists the packaged samples as\n${listed}\n"
        "the build's rulelib lists the sources' as\n${expected}")
endif()
message(STATUS "${package_name}: unpacked, its rulelib lists its samples")
