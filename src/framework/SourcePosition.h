// SPDX-License-Identifier: MIT
// The place in a file that the framework's document diagnostics report
// (framework/Diagnostics.h), for what holds positions without reading a
// document: the analysis layer's report model.
#ifndef QVZJQD2YS_FRAMEWORK_SOURCE_POSITION_H
#define QVZJQD2YS_FRAMEWORK_SOURCE_POSITION_H

#include "platform/vantor/SourcePosition.h"

#endif  // QVZJQD2YS_FRAMEWORK_SOURCE_POSITION_H
