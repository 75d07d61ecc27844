#include "rules/RuleKeys.h"

namespace rulekeys {

CString RuleOneKey(const CString& qdparent, const CString& qdchild, const CString& qdbm) {
    CString key(qdparent);
    key += kSegmentSeparator;
    key += qdchild;
    key += kSegmentSeparator;
    key += qdbm;
    return key;
}

CString RuleTwoKey(const CString& ysparent, const CString& code) {
    CString key(ysparent);
    key += kSegmentSeparator;
    key += code;
    return key;
}

std::vector<CString> SplitCodeList(const CString& list) {
    std::vector<CString> codes;
    const wchar_t* text = list.GetString();
    const int length = list.GetLength();
    int start = 0;
    for (int i = 0; i <= length; ++i) {
        if (i == length || text[i] == kCodeSeparator) {
            if (i > start)
                codes.emplace_back(text + start, i - start);
            start = i + 1;
        }
    }
    return codes;
}

}  // namespace rulekeys
