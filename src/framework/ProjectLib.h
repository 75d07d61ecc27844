// SPDX-License-Identifier: MIT
// The sibling-library operations the system calls: key splitting and fuzzy
// matching. The system's code includes this header, never the library's.
#ifndef QVZJQD2YS_FRAMEWORK_PROJECTLIB_H
#define QVZJQD2YS_FRAMEWORK_PROJECTLIB_H

// A build against the platform's own sibling library takes the same names from
// the header QVRULELIB_PLATFORM_SIBLING_HEADER names (platform/README.md).
#if defined(QVRULELIB_PLATFORM_FRAMEWORK)
#include QVRULELIB_PLATFORM_SIBLING_HEADER
#else
#include "platform/projectlib/MatchParts.h"
#include "platform/projectlib/ProjectToolkit.h"
#endif

#endif  // QVZJQD2YS_FRAMEWORK_PROJECTLIB_H
