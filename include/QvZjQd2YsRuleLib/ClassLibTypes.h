// SPDX-License-Identifier: MIT
// The string and array classes of every interface of the rule library,
// CString and CSimpleArray<T>. This header alone decides where they come
// from: the library, its public headers and the stand-ins in platform/
// include it, never a class header of their own.
//
// By default they are this tree's own (CString.h, CSimpleArray.h). A build
// with QVRULELIB_PLATFORM_CLASSES defined takes the platform's own classes,
// from the headers named by QVRULELIB_PLATFORM_STRING_HEADER and
// QVRULELIB_PLATFORM_ARRAY_HEADER: the host passes its texts and arrays by
// value, so host and library must agree on one layout of each. The members
// the library relies on are listed in platform/README.md.
#ifndef QVZJQD2YS_CLASSLIB_TYPES_H
#define QVZJQD2YS_CLASSLIB_TYPES_H

#if defined(QVRULELIB_PLATFORM_CLASSES)
#if !defined(QVRULELIB_PLATFORM_STRING_HEADER) || !defined(QVRULELIB_PLATFORM_ARRAY_HEADER)
#error \
    "QVRULELIB_PLATFORM_CLASSES needs QVRULELIB_PLATFORM_STRING_HEADER and QVRULELIB_PLATFORM_ARRAY_HEADER"
#endif
#include QVRULELIB_PLATFORM_STRING_HEADER
#include QVRULELIB_PLATFORM_ARRAY_HEADER
// Two definitions of one class would break the layout the host relies on.
#if defined(QVZJQD2YS_CSTRING_H) || defined(QVZJQD2YS_CSIMPLEARRAY_H)
#error \
    "the platform's classes were chosen, but this tree's own CString.h or CSimpleArray.h was included"
#endif
#else
#include "CSimpleArray.h"
#include "CString.h"
#endif

#endif  // QVZJQD2YS_CLASSLIB_TYPES_H
