// Which of a catalog's two indexes, and so which lookup, a result concerns.
#ifndef QVZJQD2YS_INSPECT_RULE_KIND_H
#define QVZJQD2YS_INSPECT_RULE_KIND_H

namespace inspect {

enum class RuleKind { One, Two };

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_RULE_KIND_H
