# SPDX-License-Identifier: MIT
# The preset that builds only what is installed installs the same files as
# the full build: its install rules, read without building it, name the same
# paths below the prefix as the full build's.
#   cmake -DSOURCE=source-tree -DBINARY=full-build -DWORK=dir -DPRESET=install
#         -P CompareInstallPreset.cmake
# With -DLIST=build-dir it prints instead the paths that cmake --install of
# that build (no component named) puts below its prefix, one a line: the
# install scripts run with file(INSTALL) recording instead of copying.
if(DEFINED LIST)
    set(qv_installed "")
    function(file mode)
        if(NOT mode STREQUAL "INSTALL")
            return() # the manifest and RPATH edits of a real install
        endif()
        cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESTINATION;TYPE;RENAME" "FILES")
        string(REPLACE "${CMAKE_INSTALL_PREFIX}/" "" destination "${arg_DESTINATION}")
        foreach(source IN LISTS arg_FILES)
            if(arg_TYPE STREQUAL "DIRECTORY")
                # A folder counts as its rule: one made by the build (the API
                # reference) has no files yet in a build that was not run.
                if(source MATCHES "/$")
                    set_property(GLOBAL APPEND PROPERTY qv_installed "${destination}/")
                else()
                    get_filename_component(name "${source}" NAME)
                    set_property(GLOBAL APPEND PROPERTY qv_installed "${destination}/${name}/")
                endif()
            elseif(arg_RENAME)
                set_property(GLOBAL APPEND PROPERTY qv_installed "${destination}/${arg_RENAME}")
            else()
                get_filename_component(name "${source}" NAME)
                set_property(GLOBAL APPEND PROPERTY qv_installed "${destination}/${name}")
            endif()
        endforeach()
    endfunction()
    set(CMAKE_INSTALL_PREFIX /prefix)
    include(${LIST}/cmake_install.cmake)
    get_property(installed GLOBAL PROPERTY qv_installed)
    list(SORT installed)
    list(JOIN installed "\n" installed)
    message(STATUS "installed\n${installed}")
    return()
endif()

foreach(var SOURCE BINARY WORK PRESET)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CompareInstallPreset.cmake needs -D${var}=...")
    endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)
file(REMOVE_RECURSE "${WORK}")
run(ignored ${CMAKE_COMMAND} -S ${SOURCE} --preset ${PRESET} -B ${WORK} --log-level=WARNING)
foreach(build full preset)
    if(build STREQUAL "full")
        set(dir ${BINARY})
    else()
        set(dir ${WORK})
    endif()
    run(listing ${CMAKE_COMMAND} -DLIST=${dir} -P ${CMAKE_CURRENT_LIST_FILE})
    # The export file of the build type (Targets-relwithdebinfo.cmake) is
    # named after whichever type each build has.
    string(REGEX REPLACE "^.*-- installed\n" "" listing "${listing}")
    string(REGEX REPLACE "Targets-[a-z]+\\.cmake" "Targets-BUILDTYPE.cmake" ${build} "${listing}")
endforeach()
if(full STREQUAL "" OR NOT full STREQUAL preset)
    file(WRITE ${WORK}/full.txt "${full}")
    file(WRITE ${WORK}/preset.txt "${preset}")
    message(FATAL_ERROR "the ${PRESET} preset and the full build install different files: "
        "diff ${WORK}/full.txt ${WORK}/preset.txt")
endif()
string(REGEX MATCHALL "\n" lines "${full}")
list(LENGTH lines count)
message(STATUS "the ${PRESET} preset and the full build install the same ${count} files")
