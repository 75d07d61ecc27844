# SPDX-License-Identifier: MIT
# Windows specifics of the build: wide entry points and, for the mingw-w64
# cross build, the wine test fixture. Off Windows every function is a no-op.

# qv_use_wmain(TARGET): TARGET's entry point is wmain (wide argv). MinGW
# needs -municode for that; MSVC picks wmain by itself.
function(qv_use_wmain target)
    if(WIN32 AND NOT MSVC)
        target_link_options(${target} PRIVATE -municode)
    endif()
endfunction()

# True when tests run under wine (cmake/mingw-w64-x86_64.cmake).
if(WIN32 AND CMAKE_CROSSCOMPILING AND DEFINED QV_WINE_ENV)
    set(QV_UNDER_WINE ON)
else()
    set(QV_UNDER_WINE OFF)
endif()

# qv_add_wine_fixture(): registers the ctest fixture qv_wine, which starts a
# persistent wineserver before the tests that need it and stops it after
# them (cmake/wine-server.sh). Call once, after enable_testing().
function(qv_add_wine_fixture)
    if(NOT QV_UNDER_WINE)
        return()
    endif()
    set(run_script /usr/bin/env -u DISPLAY -u WAYLAND_DISPLAY ${QV_WINE_ENV}
        sh ${PROJECT_SOURCE_DIR}/cmake/wine-server.sh)
    add_test(NAME qv_wine_server_start COMMAND ${run_script} start)
    add_test(NAME qv_wine_server_stop COMMAND ${run_script} stop)
    set_tests_properties(qv_wine_server_start PROPERTIES FIXTURES_SETUP qv_wine)
    set_tests_properties(qv_wine_server_stop PROPERTIES FIXTURES_CLEANUP qv_wine)
endfunction()

# qv_wine_fixture(TESTS...): the named tests, defined in the calling
# directory, run inside the qv_wine fixture.
function(qv_wine_fixture)
    if(QV_UNDER_WINE AND ARGN)
        set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED qv_wine)
    endif()
endfunction()

# qv_wine_marks_start(TARGET): TARGET's main writes the start marker
# (tests/support/TestMain.cpp), so under wine its runner tells a start that
# wine failed from the program's own outcome, and tries only the former again
# (cmake/wine-run.sh --marks-start).
function(qv_wine_marks_start target)
    if(QV_UNDER_WINE)
        set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
            ${CMAKE_CROSSCOMPILING_EMULATOR} --marks-start)
    endif()
endfunction()

# qv_add_version_resource(TARGET DESCRIPTION): on Windows, TARGET (a DLL or
# an executable) carries a version resource with the project's version and
# DESCRIPTION, so that Explorer and installers show which build it is.
function(qv_add_version_resource target description)
    if(NOT WIN32)
        return()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
        set(QV_RC_FILE_TYPE VFT_DLL)
        set(QV_RC_FILE_NAME ${target}${CMAKE_SHARED_LIBRARY_SUFFIX})
    else()
        set(QV_RC_FILE_TYPE VFT_APP)
        set(QV_RC_FILE_NAME ${target}${CMAKE_EXECUTABLE_SUFFIX})
    endif()
    set(QV_RC_INTERNAL_NAME ${target})
    set(QV_RC_DESCRIPTION "${description}")
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/QvZjQd2YsRuleLib.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()
