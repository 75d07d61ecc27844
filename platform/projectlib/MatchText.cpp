#include "platform/projectlib/MatchText.h"

#include <algorithm>
#include <cstdint>

namespace GS2BillCommonToolkit {

namespace {

// The units trimmed from both ends, before normalisation; U+3000 is among
// them because it normalises to a space. None of them is a surrogate, so
// trimming never splits a pair.
bool IsTrimmed(wchar_t unit) noexcept {
    return unit == L' ' || unit == L'\t' || unit == L'\n' || unit == L'\r' || unit == 0x3000;
}

std::uint32_t UnitValue(wchar_t unit) noexcept {
    return static_cast<std::uint32_t>(unit);
}

bool IsHighSurrogate(std::uint32_t u) noexcept {
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(std::uint32_t u) noexcept {
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

MatchText::MatchText(const wchar_t* text, int length) {
    std::size_t begin = 0;
    std::size_t end = text && length > 0 ? static_cast<std::size_t>(length) : 0;
    while (begin < end && IsTrimmed(text[begin]))
        ++begin;
    while (end > begin && IsTrimmed(text[end - 1]))
        --end;
    // A text never has more code points than units.
    if (end - begin > kInlineCapacity) {
        m_heap.reset(new char32_t[end - begin]);
        m_data = m_heap.get();
    }
    Decode(text, begin, end);
}

void MatchText::Decode(const wchar_t* text, std::size_t begin, std::size_t end) noexcept {
    for (std::size_t i = begin; i < end; ++i) {
        std::uint32_t c = UnitValue(text[i]);
        if (IsHighSurrogate(c) && i + 1 < end && IsLowSurrogate(UnitValue(text[i + 1]))) {
            c = 0x10000 + ((c - 0xD800) << 10) + (UnitValue(text[i + 1]) - 0xDC00);
            ++i;
        }
        const char32_t folded = Fold(static_cast<char32_t>(c));
        m_hasWildcard = m_hasWildcard || folded == U'*' || folded == U'?';
        m_data[m_size++] = folded;
    }
}

bool MatchText::Equals(const MatchText& other) const noexcept {
    return m_size == other.m_size && std::equal(m_data, m_data + m_size, other.m_data);
}

char32_t MatchText::Fold(char32_t c) noexcept {
    if (c >= 0xFF01 && c <= 0xFF5E)
        c -= 0xFEE0;
    else if (c == 0x3000)
        c = U' ';
    if (c >= U'A' && c <= U'Z')
        c += U'a' - U'A';
    return c;
}

}  // namespace GS2BillCommonToolkit
