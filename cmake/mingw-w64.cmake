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

set(CMAKE_FIND_ROOT_PATH /usr/${QV_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QV_MINGW_STATIC_RUNTIME "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${QV_MINGW_STATIC_RUNTIME}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${QV_MINGW_STATIC_RUNTIME}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${QV_MINGW_STATIC_RUNTIME}")
