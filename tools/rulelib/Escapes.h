// SPDX-License-Identifier: MIT
// The escapes the tool's text output and its JSON share: the short forms of
// the three common control characters, and hexadecimal escapes.
#ifndef QVZJQD2YS_TOOLS_ESCAPES_H
#define QVZJQD2YS_TOOLS_ESCAPES_H

#include <cstdint>
#include <string>

namespace rulelib {

// "\\t", "\\n" or "\\r" for a tab, a line feed or a carriage return; null
// for any other code point.
inline const char* ShortEscape(std::uint32_t cp) noexcept {
    switch (cp) {
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        default:
            break;
    }
    return nullptr;
}

// prefix, then value as digits lower-case hexadecimal digits.
inline void AppendHexEscape(std::string& out, const char* prefix, std::uint32_t value, int digits) {
    static const char kHex[] = "0123456789abcdef";
    out += prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += kHex[(value >> shift) & 0xF];
}

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_ESCAPES_H
