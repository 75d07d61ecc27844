// SPDX-License-Identifier: MIT
// The text keys under which rule items are filed, and the splitting of a
// rule-two code list. Shared by the loader and by tools that explain it.
#ifndef QVZJQD2YS_RULES_RULE_KEYS_H
#define QVZJQD2YS_RULES_RULE_KEYS_H

#include <cstdint>
#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "index/RuleKeyView.h"

namespace rulekeys {

constexpr wchar_t kSegmentSeparator = L';';
constexpr wchar_t kCodeSeparator = L',';

// A key formed in a buffer that is reused from key to key, so forming one
// allocates only when it is longer than every key before it. Every unit of
// the values goes in as it stands, zero units included. Raises
// std::bad_alloc when the buffer cannot grow; it then holds no key.
class RuleKeyBuffer {
  public:
    // qdparent ";" qdchild ";" qdbm.
    void FormRuleOne(const CString& qdparent, const CString& qdchild, const CString& qdbm);
    // ysparent ";" the length units at code.
    void FormRuleTwo(const CString& ysparent, const wchar_t* code, int length);

    // The key, followed by a zero unit; valid until the next Form.
    const wchar_t* Units() const noexcept { return m_units.data(); }
    int Length() const noexcept { return m_length; }
    CString ToString() const { return CString(Units(), m_length); }

  private:
    // Room for length units and the zero after them.
    wchar_t* Start(int length);

    std::vector<wchar_t> m_units = std::vector<wchar_t>(1, L'\0');
    int m_length = 0;
};

// A rule-one key kept as the item's three values rather than as a text of
// its own: the entry shares their buffers with its item, and its units are
// qdparent ";" qdchild ";" qdbm, as FormRuleOne forms them.
class RuleOneStoredKey {
  public:
    RuleOneStoredKey() = default;
    RuleOneStoredKey(const CString& qdparent, const CString& qdchild, const CString& qdbm)
        : m_values{qdparent, qdchild, qdbm} {}

    RuleKeyView View() const noexcept {
        const RuleKeyView::Piece pieces[] = {PieceOf(m_values[0]), PieceOf(m_values[1]),
                                             PieceOf(m_values[2])};
        return RuleKeyView(pieces, 3, kSegmentSeparator);
    }
    CString Text() const { return View().Text(); }
    bool Equals(const wchar_t* key) const noexcept { return View().Equals(key); }
    void Clear() noexcept {
        for (CString& value : m_values)
            value.Empty();
    }

  private:
    static RuleKeyView::Piece PieceOf(const CString& text) noexcept {
        return {text.GetString(), text.GetLength()};
    }

    CString m_values[3];
};

// A rule-two key kept as the item's "ysparent" and the place of one code in
// its list, the list's buffer shared with the item: its units are
// ysparent ";" code, as FormRuleTwo forms them.
class RuleTwoStoredKey {
  public:
    RuleTwoStoredKey() = default;
    // code and length name units of list's own buffer.
    RuleTwoStoredKey(const CString& ysparent, const CString& list, const wchar_t* code, int length)
        : m_ysparent(ysparent),
          m_list(list),
          m_codeStart(static_cast<std::uint32_t>(code - list.GetString())),
          m_codeLength(static_cast<std::uint32_t>(length)) {}

    RuleKeyView View() const noexcept {
        const RuleKeyView::Piece pieces[] = {
            {m_ysparent.GetString(), m_ysparent.GetLength()},
            {m_list.GetString() + m_codeStart, static_cast<int>(m_codeLength)}};
        return RuleKeyView(pieces, 2, kSegmentSeparator);
    }
    CString Text() const { return View().Text(); }
    bool Equals(const wchar_t* key) const noexcept { return View().Equals(key); }
    void Clear() noexcept {
        m_ysparent.Empty();
        m_list.Empty();
        m_codeStart = 0;
        m_codeLength = 0;
    }

  private:
    CString m_ysparent;
    CString m_list;
    std::uint32_t m_codeStart = 0;
    std::uint32_t m_codeLength = 0;
};

// parent ";" child ";" code, joined as they stand: nothing trimmed or escaped.
CString RuleOneKey(const CString& qdparent, const CString& qdchild, const CString& qdbm);
// ysparent ";" code.
CString RuleTwoKey(const CString& ysparent, const CString& code);
// The key of a rule-one item without a bill-code element, whose three
// values stay empty: the separators alone.
CString RuleOneKeyWithoutBillCode();

// Calls visit(units, length) for every code of a "qdbm" list, in order: every
// maximal non-empty run without U+002C. Empty runs (leading, trailing or
// doubled commas) give no code; spaces and every other character, the
// full-width comma included, stay. The units point into list.
template <class Visit>
void ForEachCode(const CString& list, Visit&& visit) {
    const wchar_t* text = list.GetString();
    const int length = list.GetLength();
    int start = 0;
    for (int i = 0; i <= length; ++i) {
        if (i == length || text[i] == kCodeSeparator) {
            if (i > start)
                visit(text + start, i - start);
            start = i + 1;
        }
    }
}

// The codes of ForEachCode, as texts.
std::vector<CString> SplitCodeList(const CString& list);

}  // namespace rulekeys

#endif  // QVZJQD2YS_RULES_RULE_KEYS_H
