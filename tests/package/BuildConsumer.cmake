# SPDX-License-Identifier: MIT
# Builds the host project of consumer/ against the rule library, then runs
# it: consumer and the two builds of collide.cpp (the host's own headers
# named as the library's first and last on its include path) must succeed,
# and host_example, on the sample rules, must print exactly the expected
# lines.
#   cmake -DMODE=cmake|pkg-config -DSOURCE=consumer-dir -DBINARY=build-dir
#         -DCXX=compiler -DCXX_FLAGS=flags -DHOST_EXAMPLE=host_example.cpp
#         -DRULES=folder -DEXPECTED=file [options] -P BuildConsumer.cmake
# cmake:      configures with GENERATOR and BUILD_TYPE, against the install
#             tree PREFIX (find_package, asking for REQUIRED_VERSION) or the
#             source tree RULELIB_SOURCE (add_subdirectory), and builds with
#             PARALLEL jobs. With REFUSED set, configuring must fail instead,
#             saying what matches REFUSED.
# pkg-config: compiles each program with CXX and the flags PKG_CONFIG gives
#             for the install tree PREFIX (its pkg-config folder PCDIR), and
#             checks that the package's version is VERSION.
# A cross build (Windows, mingw-w64) sets TOOLCHAIN, the toolchain file, and
# RUN, the emulator (wine) that runs the programs, as a |-separated list;
# PREFIX is then an unpacked ZIP. The cmake mode finds it through
# CMAKE_PREFIX_PATH alone, under the toolchain's restricted find roots; the
# pkg-config mode reads PCDIR only (PKG_CONFIG_LIBDIR, so that none of the
# build machine's own .pc files is seen), links with LINK_FLAGS too, and
# puts the DLL of PREFIX/bin beside the programs, as a Windows host does.
foreach(var MODE SOURCE BINARY CXX HOST_EXAMPLE RULES EXPECTED)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "BuildConsumer.cmake needs -D${var}=...")
    endif()
endforeach()
separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
separate_arguments(link_flags UNIX_COMMAND "${LINK_FLAGS}")
string(REPLACE "|" ";" RUN "${RUN}")
set(suffix "")
if(DEFINED TOOLCHAIN)
    set(suffix .exe)
endif()
file(REMOVE_RECURSE "${BINARY}")
file(MAKE_DIRECTORY "${BINARY}")

include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)

if(MODE STREQUAL "cmake")
    set(options -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
        "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" -DQV_HOST_EXAMPLE=${HOST_EXAMPLE})
    if(DEFINED TOOLCHAIN)
        list(APPEND options -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
    else()
        list(APPEND options -DCMAKE_CXX_COMPILER=${CXX})
    endif()
    if(DEFINED RULELIB_SOURCE)
        list(APPEND options -DQVRULELIB_SOURCE_DIR=${RULELIB_SOURCE})
    else()
        list(APPEND options -DCMAKE_PREFIX_PATH=${PREFIX} -DQV_REQUIRED_VERSION=${REQUIRED_VERSION})
    endif()
    set(configure ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} ${options})
    if(DEFINED REFUSED)
        execute_process(COMMAND ${configure} OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr
            RESULT_VARIABLE result)
        if(result EQUAL 0 OR NOT "${stdout}${stderr}" MATCHES "${REFUSED}")
            message(FATAL_ERROR "configuring with ${REQUIRED_VERSION} was not refused "
                "with '${REFUSED}' (${result}):\n${stdout}${stderr}")
        endif()
        return()
    endif()
    run(ignored ${configure})
    run(ignored ${CMAKE_COMMAND} --build ${BINARY} --parallel ${PARALLEL})
elseif(MODE STREQUAL "pkg-config")
    if(DEFINED TOOLCHAIN)
        set(ENV{PKG_CONFIG_LIBDIR} "${PCDIR}")
        unset(ENV{PKG_CONFIG_PATH})
        unset(ENV{PKG_CONFIG_SYSROOT_DIR})
    else()
        set(ENV{PKG_CONFIG_PATH} "${PCDIR}")
    endif()
    run(flags ${PKG_CONFIG} --cflags --libs QvZjQd2YsRuleLib)
    run(libdir ${PKG_CONFIG} --variable=libdir QvZjQd2YsRuleLib)
    run(version ${PKG_CONFIG} --modversion QvZjQd2YsRuleLib)
    string(STRIP "${version}" version)
    if(NOT version STREQUAL VERSION)
        message(FATAL_ERROR "pkg-config gives version '${version}', not ${VERSION}")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    string(STRIP "${libdir}" libdir)
    if(DEFINED TOOLCHAIN)
        # Windows finds a program's DLLs beside it: no run path.
        run(prefix ${PKG_CONFIG} --variable=prefix QvZjQd2YsRuleLib)
        string(STRIP "${prefix}" prefix)
        file(COPY ${prefix}/bin/QvZjQd2YsRuleLib.dll DESTINATION ${BINARY})
    else()
        list(APPEND link_flags -Wl,-rpath,${libdir})
    endif()
    foreach(program consumer host_example collide_first collide_last)
        set(source ${SOURCE}/consumer.cpp)
        set(first "")
        set(last "")
        if(program STREQUAL "host_example")
            set(source ${HOST_EXAMPLE})
        elseif(program STREQUAL "collide_first")
            set(source ${SOURCE}/collide.cpp)
            set(first -I${SOURCE}/own)
        elseif(program STREQUAL "collide_last")
            set(source ${SOURCE}/collide.cpp)
            set(last -I${SOURCE}/own)
        endif()
        run(ignored ${CXX} ${cxx_flags} -std=c++17 ${first} ${source} ${flags} ${last}
            ${link_flags} -o ${BINARY}/${program}${suffix})
    endforeach()
else()
    message(FATAL_ERROR "MODE must be cmake or pkg-config, not '${MODE}'")
endif()

foreach(program consumer collide_first collide_last)
    run(ignored ${RUN} ${BINARY}/${program}${suffix})
endforeach()
run(output ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${RUN} ${BINARY}/host_example${suffix} ${RULES})
# Windows ends the lines in CR LF.
string(REPLACE "\r\n" "\n" output "${output}")
file(READ "${EXPECTED}" expected)
if(NOT output STREQUAL expected)
    message(FATAL_ERROR "host_example printed\n${output}instead of\n${expected}")
endif()
message(STATUS "${MODE}: the host project builds and runs")
