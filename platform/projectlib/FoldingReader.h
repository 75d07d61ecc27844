// SPDX-License-Identifier: MIT
// FoldingReader: the normalised code points of one text, read one at a time.
//
// Normalisation maps each code point on its own (full-width ASCII forms
// U+FF01..U+FF5E and the ideographic space U+3000 to ASCII, then A..Z to
// a..z) after the text's leading and trailing space, tab, line feed, carriage
// return and U+3000 are dropped. Code points are read from the text's UTF-16
// view: a high surrogate followed by a low surrogate is one code point
// whether wchar_t is 16 or 32 bits wide, so equal UTF-16 texts give equal
// code points on every platform; a lone surrogate, or any other unit, is a
// code point of its own.
//
// The reader borrows the text, which must outlive it and stay unchanged. It
// never allocates.
#ifndef QVZJQD2YS_PROJECTLIB_FOLDING_READER_H
#define QVZJQD2YS_PROJECTLIB_FOLDING_READER_H

#include <cstddef>
#include <cstdint>

#include "platform/classlib/CodePoints.h"

namespace GS2BillCommonToolkit {

class FoldingReader {
  public:
    // Reads the length units of text (zero units included); a null text or a
    // length below one reads as "".
    FoldingReader(const wchar_t* text, int length) noexcept;

    bool AtEnd() const noexcept { return m_pos == m_end; }
    // Units left to read: an upper bound of the code points left.
    std::size_t UnitsLeft() const noexcept { return m_end - m_pos; }

    // The next normalised code point; only when !AtEnd().
    char32_t Next() noexcept {
        std::uint32_t c = Unit(m_pos++);
        if (classlib::IsHighSurrogate(c) && m_pos < m_end) {
            const std::uint32_t low = Unit(m_pos);
            if (classlib::IsLowSurrogate(low)) {
                c = classlib::JoinSurrogates(c, low);
                ++m_pos;
            }
        }
        return Fold(static_cast<char32_t>(c));
    }

    // The units dropped from both ends of a text. U+3000 is among them
    // because it normalises to a space. None of them is a surrogate, so
    // trimming never splits a pair.
    static bool IsTrimmed(wchar_t unit) noexcept {
        return unit == L' ' || unit == L'\t' || unit == L'\n' || unit == L'\r' || unit == 0x3000;
    }

    // The code point a single character becomes.
    static char32_t Fold(char32_t c) noexcept {
        if (c >= 0xFF01 && c <= 0xFF5E)
            c -= 0xFEE0;
        else if (c == 0x3000)
            c = U' ';
        if (c >= U'A' && c <= U'Z')
            c += U'a' - U'A';
        return c;
    }

  private:
    std::uint32_t Unit(std::size_t i) const noexcept {
        return static_cast<std::uint32_t>(m_text[i]);
    }

    const wchar_t* m_text;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
};

}  // namespace GS2BillCommonToolkit

#endif  // QVZJQD2YS_PROJECTLIB_FOLDING_READER_H
