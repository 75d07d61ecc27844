# SPDX-License-Identifier: MIT
# What both mingw-w64 cross builds share, included by their toolchain files
# (cmake/mingw-w64-x86_64.cmake, cmake/mingw-w64-i686.cmake) once they have
# set CMAKE_SYSTEM_PROCESSOR and QV_MINGW_TRIPLET: Debian's compilers of the
# POSIX threads flavour, the target's own root for libraries and headers.
#
# Everything is linked statically (-static -static-libgcc -static-libstdc++),
# so the DLL and the programs import only system DLLs (KERNEL32, msvcrt) and
# run from any folder without a MinGW runtime beside them.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${QV_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QV_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QV_MINGW_TRIPLET}-windres)

# Libraries, headers and packages are looked for only inside the find roots,
# never among the build machine's own (find_package would take a Linux
# build's CMake files for a Windows one). The roots are the target's root,
# any given with -DCMAKE_FIND_ROOT_PATH, and every folder of
# CMAKE_PREFIX_PATH: a host built with this file finds an unpacked ZIP of
# the library with -DCMAKE_PREFIX_PATH=<unpacked folder> alone, as a native
# build would (docs/host.md).
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${QV_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QV_MINGW_STATIC_RUNTIME "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${QV_MINGW_STATIC_RUNTIME}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${QV_MINGW_STATIC_RUNTIME}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${QV_MINGW_STATIC_RUNTIME}")

# ctest runs the Windows executables through CMAKE_CROSSCOMPILING_EMULATOR:
# wine with a prefix of its own inside the build tree, no debug channels, a
# UTF-8 locale (without one wine mangles non-ASCII file names and CreateFileW
# fails on them) and no display, through cmake/wine-run.sh, which keeps
# wine's processes away from ctest's pipes, runs wine without address-space
# randomisation and starts again a test program that wine failed to start
# (qv_wine_marks_start in cmake/QvRuleLibWindows.cmake). The wine fixture of
# cmake/QvRuleLibWindows.cmake keeps one wineserver and wine's system
# processes running for the whole test run.
#
# The prefix lives in the top-level build tree (try_compile projects read this
# file too, but never run anything).
set(QV_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "WINEPREFIX of the test runs")
set(QV_WINE_ENV
    WINEPREFIX=${QV_WINEPREFIX}
    WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml=
    LC_ALL=C.UTF-8)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env -u DISPLAY -u WAYLAND_DISPLAY ${QV_WINE_ENV}
    sh ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
