// SPDX-License-Identifier: MIT
// The framework operations the system calls: XMDX document reading, file and
// text helpers. The system's code includes this header, never the framework's.
#ifndef QVZJQD2YS_FRAMEWORK_VANTOR_H
#define QVZJQD2YS_FRAMEWORK_VANTOR_H

// A build against the platform's own framework takes the same names from
// the header QVRULELIB_PLATFORM_FRAMEWORK_HEADER names (platform/README.md).
#if defined(QVRULELIB_PLATFORM_FRAMEWORK)
#include QVRULELIB_PLATFORM_FRAMEWORK_HEADER
#else
#include "platform/vantor/CFileToolkit.h"
#include "platform/vantor/DataConvert.h"
#include "platform/vantor/XmdxDocument.h"
#endif

#endif  // QVZJQD2YS_FRAMEWORK_VANTOR_H
