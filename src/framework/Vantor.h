// The framework operations the system calls: XMDX document reading, file and
// text helpers. The system's code includes this header, never the framework's.
#ifndef QVZJQD2YS_FRAMEWORK_VANTOR_H
#define QVZJQD2YS_FRAMEWORK_VANTOR_H

#include "platform/vantor/CFileToolkit.h"
#include "platform/vantor/DataConvert.h"
#include "platform/vantor/XmdxDocument.h"

#endif  // QVZJQD2YS_FRAMEWORK_VANTOR_H
