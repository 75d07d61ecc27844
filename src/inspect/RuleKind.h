// SPDX-License-Identifier: MIT
// Which of a catalog's two indexes, and so which lookup, a result concerns.
// The fields of an item of either kind are named as the file names the
// attributes they are read from (ruleformat), which this header brings
// along for the tool's output.
#ifndef QVZJQD2YS_INSPECT_RULE_KIND_H
#define QVZJQD2YS_INSPECT_RULE_KIND_H

#include "rules/RuleFileFormat.h"

namespace inspect {

enum class RuleKind { One, Two };

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_RULE_KIND_H
