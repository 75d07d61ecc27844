// SPDX-License-Identifier: MIT
// The "did you mean" of a mistyped command or option, from the analysis
// layer's nearest-name search.
#ifndef QVZJQD2YS_TOOLS_SUGGEST_H
#define QVZJQD2YS_TOOLS_SUGGEST_H

#include "inspect/Suggest.h"

namespace rulelib {

using inspect::EditDistance;
using inspect::NearestName;

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_SUGGEST_H
