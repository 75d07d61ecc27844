// SPDX-License-Identifier: MIT
#include "Utf8.h"

#include "CodePoints.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <new>

namespace classlib {

namespace {

// An invalid byte b decodes to kEscapeBase + b.
constexpr std::uint32_t kEscapeBase = kEscapedByteFirst - 0x80;

constexpr std::size_t kStackUnits = 256;  // texts up to this many bytes decode on the stack

}  // namespace

std::size_t PutCodePoint(wchar_t* out, std::uint32_t cp) noexcept {
    if (sizeof(wchar_t) == 2 && cp > 0xFFFF) {
        out[0] = static_cast<wchar_t>(HighSurrogateOf(cp));
        out[1] = static_cast<wchar_t>(LowSurrogateOf(cp));
        return 2;
    }
    out[0] = static_cast<wchar_t>(cp);
    return 1;
}

std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at, std::uint32_t& codePoint) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
    const std::size_t left = bytes.size() - at;
    const auto cont = [&](std::size_t k) { return k < left && (byte(k) & 0xC0) == 0x80; };
    const unsigned char b0 = byte(0);
    std::uint32_t cp = 0;
    std::size_t length = 0;
    if (b0 < 0x80) {
        cp = b0;
        length = 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF && cont(1)) {
        cp = (b0 & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF && cont(1) && cont(2)) {
        cp = (b0 & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
        length = cp < 0x800 || IsSurrogate(cp) ? 0 : 3;
    } else if (b0 >= 0xF0 && b0 <= 0xF4 && cont(1) && cont(2) && cont(3)) {
        cp = (b0 & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 | (byte(2) & 0x3Fu) << 6 |
             (byte(3) & 0x3Fu);
        length = cp < 0x10000 || cp > 0x10FFFF ? 0 : 4;
    }
    if (length != 0)
        codePoint = cp;
    return length;
}

CString FromUtf8(std::string_view bytes) {
    if (bytes.empty())
        return CString();
    if (bytes.size() > static_cast<std::size_t>(INT_MAX / 2))
        throw std::bad_alloc();
    // Every byte gives at most one unit (a four-byte sequence at most two),
    // so bytes.size() units always suffice.
    wchar_t stack[kStackUnits];
    std::unique_ptr<wchar_t[]> heap;
    wchar_t* units = stack;
    if (bytes.size() > kStackUnits) {
        heap.reset(new wchar_t[bytes.size()]);
        units = heap.get();
    }
    std::size_t length = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {  // ASCII, most of a code: one unit, no sequence to check
            units[length++] = static_cast<wchar_t>(b0);
            ++i;
            continue;
        }
        std::uint32_t cp = 0;
        const std::size_t n = Utf8SequenceAt(bytes, i, cp);
        if (n == 0) {
            units[length++] =
                static_cast<wchar_t>(kEscapeBase + static_cast<unsigned char>(bytes[i]));
            // Only one byte is consumed, so the next may start a sequence: C3 41 gives U+DCC3,
            // then "A".
            ++i;
        } else {
            length += PutCodePoint(units + length, cp);
            i += n;
        }
    }
    return CString(units, static_cast<int>(length));
}

std::string ToUtf8(const wchar_t* text, int length) {
    std::string out;
    if (!text || length <= 0)
        return out;
    out.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        std::uint32_t cp = static_cast<std::uint32_t>(text[i]);
        if (sizeof(wchar_t) == 2)
            cp &= 0xFFFF;
        if (cp >= kEscapedByteFirst && cp <= kEscapedByteLast) {
            out.push_back(static_cast<char>(cp - kEscapeBase));
            continue;
        }
        if (IsHighSurrogate(cp) && i + 1 < length) {
            const std::uint32_t low = static_cast<std::uint32_t>(text[i + 1]) & 0xFFFF;
            if (IsLowSurrogate(low)) {
                AppendUtf8(out, JoinSurrogates(cp, low));
                ++i;
                continue;
            }
        }
        // Out-of-range values of a 32-bit wchar_t cannot be written; they
        // become U+FFFD rather than bytes no decoder reads back.
        AppendUtf8(out, cp > 0x10FFFF ? 0xFFFD : cp);
    }
    return out;
}

}  // namespace classlib
