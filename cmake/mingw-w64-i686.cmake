# SPDX-License-Identifier: MIT
# Cross build for 32-bit Windows with Debian's mingw-w64 (POSIX threads
# flavour); tests run under wine, as the 64-bit build's do (32-bit wine,
# Debian's wine32, runs them in the same kind of prefix). The compilers, the
# static runtime and the wine emulator are those of cmake/mingw-w64.cmake.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QV_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
