// SPDX-License-Identifier: MIT
// Export macro of the rule library.
//
// QVRULELIB_API marks the library's entry points and nothing else: everything
// else is built with hidden visibility. Building the shared library defines
// QVRULELIB_BUILDING_DLL (dllexport); a host that links the shared library
// gets dllimport on Windows. QVRULELIB_STATIC marks a build against the
// internal static library, where the macro is empty.
//
// QVRULELIB_CALL fixes the calling convention of the exported free functions
// at __cdecl on Windows, whatever default a host compiles with (/Gz, /Gr,
// /Gv): their 32-bit export names are then the plain C names, with no @N,
// and the factory keeps the decoration of a __cdecl function. Elsewhere
// there is only one convention and the macro is empty.
#ifndef QVZJQD2YS_RULELIB_EXPORT_H
#define QVZJQD2YS_RULELIB_EXPORT_H

#if defined(QVRULELIB_STATIC)
#define QVRULELIB_API
#elif defined(_WIN32)
#if defined(QVRULELIB_BUILDING_DLL)
#define QVRULELIB_API __declspec(dllexport)
#else
#define QVRULELIB_API __declspec(dllimport)
#endif
#else
#define QVRULELIB_API __attribute__((visibility("default")))
#endif

#if defined(_WIN32)
#define QVRULELIB_CALL __cdecl
#else
#define QVRULELIB_CALL
#endif

#endif  // QVZJQD2YS_RULELIB_EXPORT_H
