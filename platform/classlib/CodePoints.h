// SPDX-License-Identifier: MIT
// The arithmetic of code points that every reader and writer of texts
// shares: the surrogates that pair into a code point above U+FFFF, a code
// point's UTF-8 bytes, and the UTF-16 and UTF-32 code units stored in bytes.
//
// None of these judges its input beyond what its comment says: what a lone
// surrogate or a value above U+10FFFF means (an error, a unit kept as it is,
// a replacement) stays the caller's decision, as it differs between them.
#ifndef QVZJQD2YS_CLASSLIB_CODE_POINTS_H
#define QVZJQD2YS_CLASSLIB_CODE_POINTS_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace classlib {

// U+D800..U+DBFF: the first unit of a surrogate pair.
constexpr bool IsHighSurrogate(std::uint32_t unit) noexcept {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// U+DC00..U+DFFF: the second unit of a surrogate pair.
constexpr bool IsLowSurrogate(std::uint32_t unit) noexcept {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// U+D800..U+DFFF, either half of a pair.
constexpr bool IsSurrogate(std::uint32_t unit) noexcept {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// The code point (U+10000..U+10FFFF) that high and low stand for together;
// only for a high surrogate followed by a low one.
constexpr std::uint32_t JoinSurrogates(std::uint32_t high, std::uint32_t low) noexcept {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// The two units of cp's surrogate pair; only for cp in U+10000..U+10FFFF.
constexpr std::uint32_t HighSurrogateOf(std::uint32_t cp) noexcept {
    return 0xD800 + ((cp - 0x10000) >> 10);
}
constexpr std::uint32_t LowSurrogateOf(std::uint32_t cp) noexcept {
    return 0xDC00 + (cp & 0x3FF);
}

// The number of bytes of cp's UTF-8 form, 1 to 4. A surrogate has its
// three-byte form; a value above U+10FFFF, which no UTF-8 holds, counts four,
// as a converter that writes its low 21 bits in the four-byte pattern takes.
constexpr std::size_t Utf8Length(std::uint32_t cp) noexcept {
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// Appends cp's UTF-8 form (Utf8Length(cp) bytes) to out: a surrogate as its
// three-byte form, which decoders refuse, so callers that must write valid
// UTF-8 keep surrogates away. cp must be at most U+10FFFF.
inline void AppendUtf8(std::string& out, std::uint32_t cp) {
    const auto put = [&](std::uint32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | cp >> 6);
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | cp >> 12);
        put(0x80 | (cp >> 6 & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | cp >> 18);
        put(0x80 | (cp >> 12 & 0x3F));
        put(0x80 | (cp >> 6 & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

// The code unit stored in the width bytes at bytes (1 for a byte encoding, 2
// for UTF-16, 4 for UTF-32), least significant byte first when littleEndian,
// else most significant first. Any value the bytes hold is returned as it is.
inline std::uint32_t CodeUnitAt(const unsigned char* bytes, std::size_t width,
                                bool littleEndian) noexcept {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value = value << 8 | bytes[littleEndian ? width - 1 - i : i];
    return value;
}

}  // namespace classlib

#endif  // QVZJQD2YS_CLASSLIB_CODE_POINTS_H
