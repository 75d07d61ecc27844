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

if(NOT DEFINED HOST)
    return()
endif()
file(GLOB_RECURSE pc_file "${top}/*/QvZjQd2YsRuleLib.pc")
if(NOT pc_file)
    message(FATAL_ERROR "${package_name} holds no QvZjQd2YsRuleLib.pc")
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
message(STATUS "${package_name}: a host with headers named as the library's builds and runs")
