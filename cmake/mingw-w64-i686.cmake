# SPDX-License-Identifier: MIT
# Cross build for 32-bit Windows with Debian's mingw-w64 (POSIX threads
# flavour). Nothing of it runs here (no 32-bit wine): the build is inspected
# only, chiefly the export table of the DLL, whose twelve plain names must
# come out without the "@N" that a callee-cleans convention would add.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QV_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
