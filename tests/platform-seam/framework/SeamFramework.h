// SPDX-License-Identifier: MIT
// The platform's framework as the seam build sees it: this tree's stand-in,
// compiled into a library of its own against the platform's classes.
#ifndef QV_SEAM_FRAMEWORK_H
#define QV_SEAM_FRAMEWORK_H

#include "platform/vantor/CFileToolkit.h"
#include "platform/vantor/DataConvert.h"
#include "platform/vantor/XmdxDocument.h"

#endif  // QV_SEAM_FRAMEWORK_H
