# SPDX-License-Identifier: MIT
# Build with the host's own compiler (the msvc-x64 and msvc-x86 presets,
# Visual Studio generator: the preset picks the architecture, the generator
# the compiler). This file only sets what every target of that build shares:
#   /utf-8        sources and execution character set are UTF-8 (the sources
#                 and headers hold Chinese texts);
#   /W4           the warning level the project keeps clean;
#   /permissive-  standard conformance, as the host's own code is compiled;
#   /EHsc         C++ exceptions (std::bad_alloc crosses the boundary), with
#                 extern "C" functions assumed not to throw.
# The rest is in the project itself: QVRULELIB_BUILDING_DLL (dllexport) is
# defined for the library's own objects only, so that a host including the
# same headers gets dllimport; nothing but the QVRULELIB_API entry points is
# exported (the compiler exports nothing unmarked, and the presets keep
# CMAKE_WINDOWS_EXPORT_ALL_SYMBOLS off); the C runtime is the DLL one (/MD,
# /MDd for Debug) unless CMAKE_MSVC_RUNTIME_LIBRARY is set (docs/host.md).
set(CMAKE_CXX_FLAGS_INIT "/utf-8 /W4 /permissive- /EHsc")
set(CMAKE_C_FLAGS_INIT "/utf-8 /W4")
