// SPDX-License-Identifier: MIT
// Helpers of the platform class library that the system uses beside CString
// and CSimpleArray: the platform-independent UTF-16 view of a text, the
// conversions to and from UTF-8 and the arithmetic of code points.
#ifndef QVZJQD2YS_FRAMEWORK_CLASSLIB_H
#define QVZJQD2YS_FRAMEWORK_CLASSLIB_H

#include "platform/classlib/CodePoints.h"
#include "platform/classlib/Utf16.h"
#include "platform/classlib/Utf8.h"

#endif  // QVZJQD2YS_FRAMEWORK_CLASSLIB_H
