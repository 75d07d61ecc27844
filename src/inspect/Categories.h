// SPDX-License-Identifier: MIT
// Category texts (the GsRuleManger table) for the tool's output and hints.
#ifndef QVZJQD2YS_INSPECT_CATEGORIES_H
#define QVZJQD2YS_INSPECT_CATEGORIES_H

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"

namespace inspect {

// The text of a manager type through GsRuleMangerEnumToText; "" for 0 and
// for a value no row holds.
CString CategoryText(int managerType);

struct CategoryHint {
    int value = 0;
    CString text;  // empty when there is no hint
};

// The longest text a hint is sought for. The distance costs the product of
// the two lengths, and a text far longer than every category is near none.
constexpr int kMaxHintLength = 64;

// The known category whose text is nearest to text: fewest characters
// inserted, deleted or replaced, the first in table order on a tie. Row 0
// (the empty text) is never proposed. No hint (value 0, empty text) for a
// text longer than kMaxHintLength units.
CategoryHint NearestCategory(const CString& text);
// As NearestCategory, among the project categories only (types 1 to 16,
// ruleformat::IsProjectCategory): the ones a host selects a rule file by.
CategoryHint NearestProjectCategory(const CString& text);

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_CATEGORIES_H
