// SPDX-License-Identifier: MIT
// The platform's sibling library as the seam build sees it: this tree's
// stand-in, compiled into a library of its own against the platform's classes.
#ifndef QV_SEAM_SIBLING_H
#define QV_SEAM_SIBLING_H

#include "platform/projectlib/MatchParts.h"
#include "platform/projectlib/ProjectToolkit.h"

#endif  // QV_SEAM_SIBLING_H
