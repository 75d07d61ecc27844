// SPDX-License-Identifier: MIT
#include "index/RuleKeyView.h"

#include <cwchar>
#include <vector>

#include "framework/ClassLib.h"
#include "index/RuleKeyHash.h"

namespace {

// The UTF-16 units of a view up to its first zero unit, as Utf16Units reads
// the text the view stands for: each wchar_t is split on its own, so the
// units of joined runs are the runs' units joined.
class ViewUnits {
  public:
    explicit ViewUnits(const RuleKeyView& view) noexcept : m_view(view) { Enter(0); }

    bool Next(std::uint32_t& unit) noexcept {
        if (m_low != 0) {
            unit = m_low;
            m_low = 0;
            return true;
        }
        while (m_at == m_end) {
            if (m_ended || m_piece + 1 >= m_view.PieceCount()) {
                m_ended = true;
                return false;
            }
            if (!m_onSeparator) {
                // Between two pieces: the separator.
                m_onSeparator = true;
                m_at = &m_separator;
                m_end = m_at + 1;
                m_separator = m_view.Separator();
            } else {
                m_onSeparator = false;
                Enter(m_piece + 1);
            }
        }
        const wchar_t c = *m_at++;
        if (c == L'\0') {
            m_ended = true;
            m_at = m_end;
            return false;
        }
        std::uint32_t units[2];
        if (classlib::Utf16Units::Split(c, units) == 2)
            m_low = units[1];
        unit = units[0];
        return true;
    }

  private:
    void Enter(int piece) noexcept {
        m_piece = piece;
        m_at = m_view.PieceAt(piece).units;
        m_end = m_at + m_view.PieceAt(piece).length;
    }

    const RuleKeyView& m_view;
    const wchar_t* m_at = nullptr;
    const wchar_t* m_end = nullptr;
    int m_piece = 0;
    bool m_onSeparator = false;
    bool m_ended = false;
    wchar_t m_separator = L'\0';
    std::uint32_t m_low = 0;
};

}  // namespace

CString RuleKeyView::Text() const {
    if (m_count == 1)
        return CString(m_pieces[0].units, m_pieces[0].length);
    // Most keys are joined on the stack: the text is then the one
    // allocation.
    constexpr int kStackUnits = 256;
    wchar_t stack[kStackUnits];
    std::vector<wchar_t> heap;
    const int length = Length();
    wchar_t* units = stack;
    if (length > kStackUnits) {
        heap.resize(static_cast<std::size_t>(length));
        units = heap.data();
    }
    wchar_t* out = units;
    ForEachRun([&out](const wchar_t* run, int count) {
        std::wmemcpy(out, run, static_cast<std::size_t>(count));
        out += count;
    });
    return CString(units, length);
}

bool RuleKeyView::Equals(const wchar_t* key) const noexcept {
    ViewUnits mine(*this);
    classlib::Utf16Units theirs(key);
    for (;;) {
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        const bool moreA = mine.Next(a);
        const bool moreB = theirs.Next(b);
        if (moreA != moreB)
            return false;
        if (!moreA)
            return true;
        if (a != b)
            return false;
    }
}

bool TextKey::Equals(const wchar_t* key) const noexcept {
    return RuleKeysEqual(m_text.GetString(), key);
}

bool TextKey::SameUnits(const wchar_t* units, int length) const noexcept {
    return m_text.GetLength() == length &&
           std::wmemcmp(m_text.GetString(), units, static_cast<std::size_t>(length)) == 0;
}
