// SPDX-License-Identifier: MIT
// UTF-16 view of wchar_t texts, the same on every platform.
//
// Where wchar_t holds UTF-16 (Windows) the units are passed through; where it
// holds UTF-32 (Linux) a code point U+10000..U+10FFFF becomes its surrogate
// pair, high unit first. A wchar_t value above U+10FFFF (only a 32-bit
// wchar_t holds one, and no decoded file or argument does) is one unit of its
// own value, taken as unsigned: it stays distinct from every other unit
// instead of being cut to 16 bits. Everything whose result must not depend on
// the platform (key hashes, key equality, the order of a folder listing)
// reads texts through Utf16Units, the one place that makes these units.
#ifndef QVZJQD2YS_CLASSLIB_UTF16_H
#define QVZJQD2YS_CLASSLIB_UTF16_H

#include <cstdint>

#include "CodePoints.h"

namespace classlib {

// The UTF-16 code units of a text, one at a time, up to its first zero unit.
// A null text has no units. Borrows text, which must outlive the reader.
class Utf16Units {
  public:
    explicit Utf16Units(const wchar_t* text) noexcept : m_text(text ? text : L"") {}

    // The units of one wchar_t value c, high unit first: stores one or two
    // in units and returns how many. Every unit a text has comes from here.
    static int Split(wchar_t c, std::uint32_t (&units)[2]) noexcept {
        const auto v = static_cast<std::uint32_t>(c);
        if constexpr (sizeof(wchar_t) == 4) {
            if (v - 0x10000 <= 0xFFFFF) {
                units[0] = HighSurrogateOf(v);
                units[1] = LowSurrogateOf(v);
                return 2;
            }
        }
        units[0] = v;
        return 1;
    }

    // Stores the next unit in unit and returns true; returns false, leaving
    // unit as it was, once the text is exhausted. A unit is at most 0xFFFF
    // except for a wchar_t value above U+10FFFF (see above).
    bool Next(std::uint32_t& unit) noexcept {
        if (m_low != 0) {
            unit = m_low;
            m_low = 0;
            return true;
        }
        if (*m_text == L'\0')
            return false;
        std::uint32_t units[2];
        if (Split(*m_text++, units) == 2)
            m_low = units[1];
        unit = units[0];
        return true;
    }

  private:
    const wchar_t* m_text;
    std::uint32_t m_low = 0;  // the low surrogate still owed, or 0 for none
};

// Calls visit(unit) for each unit that Utf16Units reads from text, in order.
template <class Visit>
inline void ForEachUtf16Unit(const wchar_t* text, Visit&& visit) {
    if (!text)
        return;
    for (; *text != L'\0'; ++text) {
        std::uint32_t units[2];
        if (Utf16Units::Split(*text, units) == 2) {
            visit(units[0]);
            visit(units[1]);
        } else {
            visit(units[0]);
        }
    }
}

// Three-way comparison of a and b by their units as Utf16Units reads them,
// each unit compared as an unsigned number, a proper prefix first: negative,
// zero or positive. Null reads as the empty text.
int CompareUtf16(const wchar_t* a, const wchar_t* b) noexcept;

// CompareUtf16(a, b) < 0: the order of folder listings.
inline bool Utf16Less(const wchar_t* a, const wchar_t* b) noexcept {
    return CompareUtf16(a, b) < 0;
}

}  // namespace classlib

#endif  // QVZJQD2YS_CLASSLIB_UTF16_H
