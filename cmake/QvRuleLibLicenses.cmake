# SPDX-License-Identifier: MIT
# The licences that ship with the binaries. The project's own code is under
# the MIT licence (LICENSE); code of other projects compiled into a binary
# (a static library built here, a header-only library, the static runtime of
# a toolchain) ships with that project's licence text, taken from the
# copyright file of its Debian package when the tree is installed, never
# copied by hand.
#
# What each binary carries follows from what it links: a library target that
# is compiled in is marked with qv_compiled_in_licence, and a binary's list is
# every marked target it reaches through its link libraries, plus the
# toolchain's runtime when that is linked statically. Libraries linked as
# shared objects (Debian's, on Linux) are not in it: their packages ship
# their own licences.
#
# Installed in the documentation folder, with the rest of the documentation:
#   LICENSE                the project's licence
#   licenses/NAME.txt      the licence of each library compiled into a binary
#   licenses/README.txt    one line per binary: "FILE: NAME, NAME, ..."

# qv_compiled_in_licence(TARGET NAME FILE...): TARGET, a library of another
# project, is compiled into the binaries that link it; its licence is
# installed as licenses/NAME.txt from the first FILE that exists: the
# copyright file of its Debian package first, then, for a source tree given
# by hand, the one inside it. Installing fails if none exists; a build that
# installs nothing (a host's add_subdirectory) does not need one.
function(qv_compiled_in_licence target name)
    set(found "")
    foreach(file IN LISTS ARGN)
        if(EXISTS "${file}")
            set(found "${file}")
            break()
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES
        QV_LICENCE_NAME ${name} QV_LICENCE_FILE "${found}" QV_LICENCE_TRIED "${ARGN}")
endfunction()

# The static runtime of a mingw-w64 build (cmake/mingw-w64.cmake links every
# binary with -static): the C runtime's start-up code and winpthreads, from
# mingw-w64, and GCC's libstdc++ and libgcc.
set(QV_RUNTIME_LICENCES)
if(MINGW AND CMAKE_SHARED_LINKER_FLAGS MATCHES "(^| )-static( |$)")
    string(REPLACE "_" "-" qv_mingw_arch "${CMAKE_SYSTEM_PROCESSOR}")
    add_library(qv_mingw_runtime INTERFACE)
    qv_compiled_in_licence(qv_mingw_runtime mingw-w64
        /usr/share/doc/mingw-w64-${qv_mingw_arch}-dev/copyright
        /usr/share/doc/mingw-w64-common/copyright)
    add_library(qv_gcc_runtime INTERFACE)
    qv_compiled_in_licence(qv_gcc_runtime gcc-runtime
        /usr/share/doc/g++-mingw-w64-${qv_mingw_arch}-posix/copyright
        /usr/share/doc/gcc-mingw-w64-base/copyright)
    set(QV_RUNTIME_LICENCES qv_mingw_runtime qv_gcc_runtime)
endif()

# qv_licences_reached(VAR TARGET): VAR lists the marked targets that TARGET
# reaches through its link libraries (LINK_ONLY ones included).
function(qv_licences_reached var target)
    set(seen)
    set(pending ${target})
    set(marked)
    while(pending)
        list(POP_FRONT pending current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(alias ${current} ALIASED_TARGET)
        if(alias)
            list(APPEND pending ${alias})
            continue()
        endif()
        get_target_property(name ${current} QV_LICENCE_NAME)
        if(name)
            list(APPEND marked ${current})
        endif()
        get_target_property(type ${current} TYPE)
        set(links)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(usage ${current} INTERFACE_LINK_LIBRARIES)
        if(usage)
            list(APPEND links ${usage})
        endif()
        foreach(link IN LISTS links)
            # Directory markers (::@...) and other generator expressions name
            # no target; $<LINK_ONLY:x> is x, linked into what links this.
            if(link MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
                set(link ${CMAKE_MATCH_1})
            endif()
            if(link MATCHES "^::@" OR link MATCHES "\\$<")
                continue()
            endif()
            list(APPEND pending ${link})
        endforeach()
    endwhile()
    set(${var} ${marked} PARENT_SCOPE)
endfunction()

# qv_compiled_into(VAR TARGET): VAR lists the marked targets whose code is
# in the binary TARGET, the static runtime included; each one's
# QV_LICENCE_NAME and QV_LICENCE_FILE say which licence and where it is (for
# a package's own copyright file, say).
function(qv_compiled_into var target)
    qv_licences_reached(marked ${target})
    set(${var} ${marked} ${QV_RUNTIME_LICENCES} PARENT_SCOPE)
endfunction()

# qv_install_licences(COMPONENT TARGET...): installs LICENSE and the licences
# of what each TARGET (an installed binary) has compiled in, with the index
# naming them per binary, in COMPONENT. Call once all targets are defined.
function(qv_install_licences component)
    set(all)
    set(index)
    foreach(target IN LISTS ARGN)
        qv_compiled_into(marked ${target})
        set(names)
        foreach(library IN LISTS marked)
            get_target_property(name ${library} QV_LICENCE_NAME)
            list(APPEND names ${name})
            list(APPEND all ${library})
        endforeach()
        list(REMOVE_DUPLICATES names)
        list(SORT names)
        list(JOIN names ", " names)
        if(names STREQUAL "")
            set(names "nothing but its own code")
        endif()
        string(APPEND index "$<TARGET_FILE_NAME:${target}>: ${names}\n")
    endforeach()
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/licenses/README.txt CONTENT
        "Licences of the code of other projects compiled into the binaries of this\npackage, \
one file per library: NAME.txt is the copyright file of its Debian\npackage. \
The project's own code is under the MIT licence (../LICENSE).\n\n${index}")

    install(FILES ${QVRULELIB_LICENSE_FILE} DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT ${component})
    install(FILES ${PROJECT_BINARY_DIR}/licenses/README.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/licenses COMPONENT ${component})
    list(REMOVE_DUPLICATES all)
    foreach(library IN LISTS all)
        get_target_property(name ${library} QV_LICENCE_NAME)
        get_target_property(file ${library} QV_LICENCE_FILE)
        if(NOT file)
            get_target_property(tried ${library} QV_LICENCE_TRIED)
            list(JOIN tried "\n  " tried)
            message(FATAL_ERROR "the licence of ${name}, compiled into the binaries, is in none "
                "of\n  ${tried}\ninstall its Debian package (scripts/setup.sh)")
        endif()
        install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DOCDIR}/licenses
            RENAME ${name}.txt COMPONENT ${component})
    endforeach()
endfunction()
