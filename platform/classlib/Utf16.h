// UTF-16 view of wchar_t texts, the same on every platform.
//
// Where wchar_t holds UTF-16 (Windows) the units are passed through; where it
// holds UTF-32 (Linux) a code point above U+FFFF becomes its surrogate pair,
// high unit first. Everything whose result must not depend on the platform
// (key hashes, the order of a folder listing) goes through this one helper.
#ifndef QVZJQD2YS_CLASSLIB_UTF16_H
#define QVZJQD2YS_CLASSLIB_UTF16_H

#include <cstdint>

namespace classlib {

// Calls visit(unit) for each UTF-16 code unit of text, stopping at its first
// zero unit. A null text has no units.
template <class Visit>
inline void ForEachUtf16Unit(const wchar_t* text, Visit&& visit) {
    if (!text)
        return;
    for (; *text != L'\0'; ++text) {
        const std::uint32_t c = static_cast<std::uint32_t>(*text);
        if constexpr (sizeof(wchar_t) == 4) {
            if (c > 0xFFFF && c <= 0x10FFFF) {
                const std::uint32_t v = c - 0x10000;
                visit(static_cast<char16_t>(0xD800 + (v >> 10)));
                visit(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
                continue;
            }
        }
        visit(static_cast<char16_t>(c));
    }
}

// Three-way comparison of a and b by their UTF-16 code units (see above):
// negative, zero or positive. Null reads as the empty text.
int CompareUtf16(const wchar_t* a, const wchar_t* b) noexcept;

}  // namespace classlib

#endif  // QVZJQD2YS_CLASSLIB_UTF16_H
