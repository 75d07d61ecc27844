// The text keys under which rule items are filed, and the splitting of a
// rule-two code list. Shared by the loader and by tools that explain it.
#ifndef QVZJQD2YS_RULES_RULE_KEYS_H
#define QVZJQD2YS_RULES_RULE_KEYS_H

#include <vector>

#include "CString.h"

namespace rulekeys {

constexpr wchar_t kSegmentSeparator = L';';
constexpr wchar_t kCodeSeparator = L',';

// parent ";" child ";" code, joined as they stand: nothing trimmed or escaped.
CString RuleOneKey(const CString& qdparent, const CString& qdchild, const CString& qdbm);
// ysparent ";" code.
CString RuleTwoKey(const CString& ysparent, const CString& code);

// The codes of a "qdbm" list: every maximal non-empty run without U+002C, in
// order. Empty runs (leading, trailing or doubled commas) give no code;
// spaces and every other character, the full-width comma included, stay.
std::vector<CString> SplitCodeList(const CString& list);

}  // namespace rulekeys

#endif  // QVZJQD2YS_RULES_RULE_KEYS_H
