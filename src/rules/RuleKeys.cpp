// SPDX-License-Identifier: MIT
#include "rules/RuleKeys.h"

#include <cwchar>

namespace rulekeys {

namespace {

wchar_t* Put(wchar_t* to, const wchar_t* units, int length) noexcept {
    std::wmemcpy(to, units, static_cast<std::size_t>(length));
    return to + length;
}

wchar_t* Put(wchar_t* to, const CString& text) noexcept {
    return Put(to, text.GetString(), text.GetLength());
}

}  // namespace

wchar_t* RuleKeyBuffer::Start(int length) {
    const auto needed = static_cast<std::size_t>(length) + 1;
    // Emptied first, so that a std::bad_alloc from resize leaves a valid empty key.
    m_length = 0;
    m_units[0] = L'\0';
    if (m_units.size() < needed)
        m_units.resize(needed);
    m_length = length;
    // The buffer never shrinks, so the zero goes right after the key: a 4-unit key following a
    // 9-unit one has it at index 4 of 10.
    m_units[needed - 1] = L'\0';
    return m_units.data();
}

void RuleKeyBuffer::FormRuleOne(const CString& qdparent, const CString& qdchild,
                                const CString& qdbm) {
    // The 2 counts the separators, which stay even around empty parts: "A", "" and "7" give
    // "A;;7", 4 units.
    wchar_t* to = Start(qdparent.GetLength() + qdchild.GetLength() + qdbm.GetLength() + 2);
    to = Put(to, qdparent);
    *to++ = kSegmentSeparator;
    to = Put(to, qdchild);
    *to++ = kSegmentSeparator;
    Put(to, qdbm);
}

void RuleKeyBuffer::FormRuleTwo(const CString& ysparent, const wchar_t* code, int length) {
    wchar_t* to = Start(ysparent.GetLength() + 1 + length);
    to = Put(to, ysparent);
    *to++ = kSegmentSeparator;
    Put(to, code, length);
}

CString RuleOneKey(const CString& qdparent, const CString& qdchild, const CString& qdbm) {
    RuleKeyBuffer key;
    key.FormRuleOne(qdparent, qdchild, qdbm);
    return key.ToString();
}

CString RuleTwoKey(const CString& ysparent, const CString& code) {
    RuleKeyBuffer key;
    key.FormRuleTwo(ysparent, code.GetString(), code.GetLength());
    return key.ToString();
}

CString RuleOneKeyWithoutBillCode() {
    return RuleOneKey(CString(), CString(), CString());
}

std::vector<CString> SplitCodeList(const CString& list) {
    std::vector<CString> codes;
    ForEachCode(list,
                [&codes](const wchar_t* code, int length) { codes.emplace_back(code, length); });
    return codes;
}

}  // namespace rulekeys
