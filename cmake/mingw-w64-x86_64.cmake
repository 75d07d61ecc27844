# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with Debian's mingw-w64 (POSIX threads
# flavour); tests run under wine.
#
# The compilers and the static runtime are those of cmake/mingw-w64.cmake.
#
# ctest runs the Windows executables through CMAKE_CROSSCOMPILING_EMULATOR:
# wine with a prefix of its own inside the build tree, no debug channels, a
# UTF-8 locale (without one wine mangles non-ASCII file names and CreateFileW
# fails on them) and no display, through cmake/wine-run.sh, which keeps
# wine's processes away from ctest's pipes, runs wine without address-space
# randomisation and starts again a test program that wine failed to start
# (qv_wine_marks_start in cmake/QvRuleLibWindows.cmake). The wine fixture of
# cmake/QvRuleLibWindows.cmake keeps one wineserver and wine's system
# processes running for the whole test run.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QV_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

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
