# SPDX-License-Identifier: MIT
# Makes the packages of a build with cpack, unpacks them as a user would
# (all of them into one tree, as installing them all does), and checks that
# tree: each package holds the files a host and a user need from it, and the
# packaged rulelib lists the packaged sample rules exactly as the build's
# rulelib lists the source tree's.
#   cmake -DCPACK=cpack -DCONFIG=CPackConfig.cmake -DGENERATOR=DEB|ZIP
#         -DWORK=dir -DPACKAGES=name|... -DFILES=a|b|... -DTOOL=bin/rulelib
#         -DSAMPLES=dir -DREFERENCE=rulelib -DRULES=examples/rules
#         [-DRUN=emulator|...] [-DDEPENDS=package=regex|...]
#         [-DLICENSE=LICENSE -DDOCDIR=dir -DLICENCES=...]
#         [-DCOPYRIGHTS=package=name,...|...] -P CheckPackage.cmake
# PACKAGES: the packages cpack must make, no more, no fewer (the Debian
# package names; the ZIP's file name without .zip). FILES, TOOL and SAMPLES
# are relative to the unpacked tree's top folder (usr/ of the Debian
# packages, the ZIP's one folder); with several packages each of FILES is
# package=path, and the file must come from that package. RUN runs both
# tools (wine for Windows). DEPENDS: patterns that a Debian package's
# declared dependencies must each match. LICENCES: the libraries compiled
# into each binary, whose licences the packages must carry in DOCDIR/licenses
# beside LICENSE (CheckLicences.cmake). COPYRIGHTS: for each Debian package,
# the libraries its binaries have compiled in, whose terms its own copyright
# file must give. With HOST (the consumer folder),
# CXX, CXX_FLAGS, LINK_FLAGS and PKG_CONFIG, a host whose own headers are
# named as the library's (collide.cpp) is built through pkg-config against
# the unpacked tree, its own headers first and then last, and run. The
# packages stay in WORK/out and the unpacked tree in WORK/tree for the
# tests that use them.
foreach(var CPACK CONFIG GENERATOR WORK PACKAGES FILES TOOL SAMPLES REFERENCE RULES)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckPackage.cmake needs -D${var}=...")
    endif()
endforeach()
foreach(var PACKAGES FILES RUN DEPENDS COPYRIGHTS)
    string(REPLACE "|" ";" ${var} "${${var}}")
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/CheckLicences.cmake)

file(REMOVE_RECURSE "${WORK}")
run(ignored ${CPACK} -G ${GENERATOR} --config ${CONFIG} -B ${WORK}/out)
string(TOLOWER "${GENERATOR}" extension)
file(GLOB packages "${WORK}/out/*.${extension}")
set(made)
foreach(package IN LISTS packages)
    if(GENERATOR STREQUAL "DEB")
        run(name dpkg-deb -f ${package} Package)
        string(STRIP "${name}" name)
    else()
        get_filename_component(name "${package}" NAME_WLE)
    endif()
    file(SIZE "${package}" size)
    get_filename_component(file_name "${package}" NAME)
    message(STATUS "${file_name}: ${size} bytes")
    list(APPEND made ${name})
    set(file_of_${name} ${package})
endforeach()
list(SORT made)
set(wanted ${PACKAGES})
list(SORT wanted)
if(NOT made STREQUAL wanted)
    message(FATAL_ERROR "cpack made the packages '${made}', not '${wanted}'")
endif()

list(JOIN made ", " made_names)

set(tree ${WORK}/tree)
file(MAKE_DIRECTORY ${tree})
foreach(name IN LISTS made)
    set(package ${file_of_${name}})
    if(GENERATOR STREQUAL "DEB")
        run(contents dpkg-deb -c ${package})
        set(contents_of_${name} "${contents}")
        run(ignored dpkg-deb -x ${package} ${tree})
        run(depends dpkg-deb -f ${package} Depends)
        string(STRIP "${depends}" depends)
        foreach(entry IN LISTS DEPENDS)
            string(REGEX MATCH "^([^=]*)=(.*)$" ignored "${entry}")
            set(pattern "${CMAKE_MATCH_2}")
            if(CMAKE_MATCH_1 STREQUAL name AND NOT depends MATCHES "${pattern}")
                message(FATAL_ERROR "${name} does not depend on '${pattern}': ${depends}")
            endif()
        endforeach()
    else()
        run(ignored unzip -q ${package} -d ${tree})
    endif()
endforeach()
file(GLOB top LIST_DIRECTORIES true "${tree}/*")
list(LENGTH top count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "the packages hold ${count} top-level entries, not one folder")
endif()
get_filename_component(top_name "${top}" NAME)

set(missing)
foreach(entry IN LISTS FILES)
    set(file "${entry}")
    set(owner "")
    if(entry MATCHES "^([^=]*)=(.*)$")
        set(owner "${CMAKE_MATCH_1}")
        set(file "${CMAKE_MATCH_2}")
    endif()
    if(NOT EXISTS "${top}/${file}")
        list(APPEND missing "${file}")
    elseif(NOT owner STREQUAL "")
        # dpkg-deb -c lists ./usr/PATH, a folder with a trailing slash.
        string(REGEX REPLACE "([][+.*?^$()|\\\\])" "\\\\\\1" pattern "./${top_name}/${file}")
        if(NOT contents_of_${owner} MATCHES " ${pattern}/?(\n| ->)")
            list(APPEND missing "${file} (in ${owner})")
        endif()
    endif()
endforeach()
if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "the packages lack\n  ${missing}")
endif()

if(DEFINED LICENCES)
    qv_check_licences(${top} ${DOCDIR} ${LICENSE} "${LICENCES}")
endif()

# A Debian package's own copyright file names the code of each library its
# binaries have compiled in, with that library's terms.
foreach(entry IN LISTS COPYRIGHTS)
    string(REGEX MATCH "^([^=]*)=(.*)$" ignored "${entry}")
    set(package "${CMAKE_MATCH_1}")
    string(REPLACE "," ";" names "${CMAKE_MATCH_2}")
    file(GLOB copyright "${top}/share/doc/${package}/copyright")
    if(NOT copyright)
        message(FATAL_ERROR "${package} holds no copyright file")
    endif()
    file(READ ${copyright} text)
    foreach(name IN LISTS names)
        if(NOT text MATCHES "has the code of ${name} compiled in.*License: ")
            message(FATAL_ERROR "the copyright file of ${package} names no terms of ${name}, "
                "compiled into its binaries")
        endif()
    endforeach()
endforeach()

run(listed ${RUN} ${top}/${TOOL} list ${top}/${SAMPLES})
run(expected ${RUN} ${REFERENCE} list ${RULES})
if(expected STREQUAL "" OR NOT listed STREQUAL expected)
    message(FATAL_ERROR "the packaged rulelib lists the packaged samples as\n${listed}\n"
        "the build's rulelib lists the sources' as\n${expected}")
endif()
message(STATUS "${made_names}: unpacked, the packaged rulelib lists the packaged samples")

if(NOT DEFINED HOST)
    return()
endif()
file(GLOB_RECURSE pc_file "${top}/*/QvZjQd2YsRuleLib.pc")
if(NOT pc_file)
    message(FATAL_ERROR "${made_names} hold no QvZjQd2YsRuleLib.pc")
endif()
get_filename_component(pc_dir "${pc_file}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
run(flags ${PKG_CONFIG} --cflags --libs QvZjQd2YsRuleLib)
run(libdir ${PKG_CONFIG} --variable=libdir QvZjQd2YsRuleLib)
separate_arguments(flags UNIX_COMMAND "${flags}")
separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS} ${LINK_FLAGS}")
string(STRIP "${libdir}" libdir)
set(host_dir ${WORK}/host)
file(MAKE_DIRECTORY ${host_dir})
if(GENERATOR STREQUAL "ZIP")
    # The program finds the DLL beside it.
    file(GLOB dlls "${top}/bin/*.dll")
    file(COPY ${dlls} DESTINATION ${host_dir})
    set(suffix .exe)
    # The runtime is linked statically (-static in LINK_FLAGS): the
    # pkg-config file names the import library by its file name (-l:), which
    # the linker finds even then.
else()
    set(suffix "")
    list(APPEND flags -Wl,-rpath,${libdir})
endif()
foreach(order first last)
    set(own_first "")
    set(own_last "")
    set(own_${order} -I${HOST}/own)
    set(program ${host_dir}/collide_${order}${suffix})
    run(ignored ${CXX} ${cxx_flags} -std=c++17 ${own_first} ${HOST}/collide.cpp ${flags}
        ${own_last} -o ${program})
    run(ignored ${RUN} ${program})
endforeach()
message(STATUS "${made_names}: a host with headers named as the library's builds and runs")
