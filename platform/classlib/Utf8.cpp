#include "Utf8.h"

#include <cstdint>
#include <vector>

namespace classlib {

namespace {

constexpr std::uint32_t kEscapeBase = 0xDC00;  // invalid byte b decodes to kEscapeBase + b

// Length of the valid UTF-8 sequence starting at bytes[i], or 0 when the
// byte there does not start one. Overlong forms, encoded surrogates and code
// points above U+10FFFF are not valid.
std::size_t ValidSequenceLength(std::string_view bytes, std::size_t i, std::uint32_t& cp) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char b0 = at(i);
    const std::size_t left = bytes.size() - i;
    const auto cont = [&](std::size_t k) { return k < left && (at(i + k) & 0xC0) == 0x80; };
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF && cont(1)) {
        cp = (b0 & 0x1Fu) << 6 | (at(i + 1) & 0x3Fu);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF && cont(1) && cont(2)) {
        cp = (b0 & 0x0Fu) << 12 | (at(i + 1) & 0x3Fu) << 6 | (at(i + 2) & 0x3Fu);
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))
            return 0;
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4 && cont(1) && cont(2) && cont(3)) {
        cp = (b0 & 0x07u) << 18 | (at(i + 1) & 0x3Fu) << 12 | (at(i + 2) & 0x3Fu) << 6 |
             (at(i + 3) & 0x3Fu);
        if (cp < 0x10000 || cp > 0x10FFFF)
            return 0;
        return 4;
    }
    return 0;
}

void PutCodePoint(std::vector<wchar_t>& out, std::uint32_t cp) {
    if (sizeof(wchar_t) == 2 && cp > 0xFFFF) {
        const std::uint32_t v = cp - 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (v >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (v & 0x3FF)));
    } else {
        out.push_back(static_cast<wchar_t>(cp));
    }
}

void PutUtf8(std::string& out, std::uint32_t cp) {
    const auto put = [&](std::uint32_t b) { out.push_back(static_cast<char>(b)); };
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

}  // namespace

CString FromUtf8(std::string_view bytes) {
    std::vector<wchar_t> units;
    units.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        std::uint32_t cp = 0;
        const std::size_t n = ValidSequenceLength(bytes, i, cp);
        if (n == 0) {
            units.push_back(
                static_cast<wchar_t>(kEscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
        } else {
            PutCodePoint(units, cp);
            i += n;
        }
    }
    return CString(units.data(), static_cast<int>(units.size()));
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
        if (cp >= kEscapeBase + 0x80 && cp <= kEscapeBase + 0xFF) {
            out.push_back(static_cast<char>(cp - kEscapeBase));
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length) {
            const std::uint32_t low = static_cast<std::uint32_t>(text[i + 1]) & 0xFFFF;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                PutUtf8(out, 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // Out-of-range values of a 32-bit wchar_t cannot be written; they
        // become U+FFFD rather than bytes no decoder reads back.
        PutUtf8(out, cp > 0x10FFFF ? 0xFFFD : cp);
    }
    return out;
}

}  // namespace classlib
