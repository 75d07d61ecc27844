# Cross build for 64-bit Windows with Debian's mingw-w64 (POSIX threads
# flavour); tests run under wine.
#
# Everything is linked statically (-static -static-libgcc -static-libstdc++),
# so the DLL and the test programs import only system DLLs (KERNEL32, msvcrt)
# and run from any folder without a MinGW runtime beside them.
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
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QV_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QV_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QV_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QV_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QV_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QV_MINGW_STATIC_RUNTIME "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${QV_MINGW_STATIC_RUNTIME}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${QV_MINGW_STATIC_RUNTIME}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${QV_MINGW_STATIC_RUNTIME}")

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
