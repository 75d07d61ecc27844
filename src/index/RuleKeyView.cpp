// SPDX-License-Identifier: MIT
#include "index/RuleKeyView.h"

#include <cwchar>
#include <vector>

#include "framework/ClassLib.h"
#include "index/RuleKeyHash.h"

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

// Each wchar_t is split into UTF-16 units on its own, so the units of the
// joined runs are the runs' units one after the other; a zero unit ends the
// key wherever it stands.
bool RuleKeyView::Equals(const wchar_t* key) const noexcept {
    classlib::Utf16Units theirs(key);
    bool equal = true;
    bool ended = false;  // a zero unit of this key was reached
    ForEachRun([&](const wchar_t* run, int length) {
        for (int i = 0; equal && !ended && i < length; ++i) {
            if (run[i] == L'\0') {
                ended = true;
                break;
            }
            std::uint32_t units[2];
            const int count = classlib::Utf16Units::Split(run[i], units);
            for (int k = 0; k < count && equal; ++k) {
                std::uint32_t unit = 0;
                equal = theirs.Next(unit) && unit == units[k];
            }
        }
    });
    std::uint32_t rest = 0;
    return equal && !theirs.Next(rest);
}

bool TextKey::Equals(const wchar_t* key) const noexcept {
    return RuleKeysEqual(m_text.GetString(), key);
}

bool TextKey::SameUnits(const wchar_t* units, int length) const noexcept {
    return m_text.GetLength() == length &&
           std::wmemcmp(m_text.GetString(), units, static_cast<std::size_t>(length)) == 0;
}
