// The sibling-library operations the system calls: key splitting and fuzzy
// matching. The system's code includes this header, never the library's.
#ifndef QVZJQD2YS_FRAMEWORK_PROJECTLIB_H
#define QVZJQD2YS_FRAMEWORK_PROJECTLIB_H

#include "platform/projectlib/MatchParts.h"
#include "platform/projectlib/ProjectToolkit.h"

#endif  // QVZJQD2YS_FRAMEWORK_PROJECTLIB_H
