#include "platform/vantor/CXmdxElmReader.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/classlib/Utf8.h"
#include "platform/vantor/IXmdxElementReader.h"

namespace vantor {
namespace access {

namespace {

constexpr std::size_t kStackUnits = 256;

bool IsContinuation(unsigned char b) noexcept {
    return (b & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at bytes[i] (0 if there is none) and
// its code point. Overlong forms, surrogates and code points above U+10FFFF
// are not valid, exactly as in the class library's decoder.
std::size_t SequenceAt(const unsigned char* bytes, std::size_t n, std::size_t i,
                       std::uint32_t& cp) noexcept {
    const unsigned char b0 = bytes[i];
    const std::size_t left = n - i;
    if (b0 >= 0xC2 && b0 <= 0xDF && left >= 2 && IsContinuation(bytes[i + 1])) {
        cp = (b0 & 0x1Fu) << 6 | (bytes[i + 1] & 0x3Fu);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF && left >= 3 && IsContinuation(bytes[i + 1]) &&
        IsContinuation(bytes[i + 2])) {
        cp = (b0 & 0x0Fu) << 12 | (bytes[i + 1] & 0x3Fu) << 6 | (bytes[i + 2] & 0x3Fu);
        return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4 && left >= 4 && IsContinuation(bytes[i + 1]) &&
        IsContinuation(bytes[i + 2]) && IsContinuation(bytes[i + 3])) {
        cp = (b0 & 0x07u) << 18 | (bytes[i + 1] & 0x3Fu) << 12 | (bytes[i + 2] & 0x3Fu) << 6 |
             (bytes[i + 3] & 0x3Fu);
        return cp >= 0x10000 && cp <= 0x10FFFF ? 4 : 0;
    }
    return 0;
}

// Decodes n bytes of valid UTF-8 into out (room for n units); false at the
// first invalid sequence.
bool DecodeValidUtf8(const unsigned char* bytes, std::size_t n, wchar_t* out, int& length) {
    length = 0;
    for (std::size_t i = 0; i < n;) {
        std::uint32_t cp = bytes[i];
        std::size_t step = 1;
        if (cp >= 0x80) {
            step = SequenceAt(bytes, n, i, cp);
            if (step == 0)
                return false;
        }
        if (sizeof(wchar_t) == 2 && cp > 0xFFFF) {
            out[length++] = static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
            out[length++] = static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out[length++] = static_cast<wchar_t>(cp);
        }
        i += step;
    }
    return true;
}

// pugixml hands out UTF-8 values, which for a UTF-8 file are the file's bytes
// unchecked. Valid text (the usual case) is decoded straight into the result,
// on the stack when it is short; anything else goes to the class library's
// lossless decoder.
CString DecodeValue(const char* value) {
    const std::size_t n = std::strlen(value);
    if (n == 0)
        return CString();
    if (n > static_cast<std::size_t>(INT_MAX / 2))
        return classlib::FromUtf8(std::string_view(value, n));
    wchar_t stack[kStackUnits];
    std::unique_ptr<wchar_t[]> heap;
    wchar_t* out = stack;
    if (n > kStackUnits) {
        heap.reset(new wchar_t[n]);
        out = heap.get();
    }
    int length = 0;
    if (!DecodeValidUtf8(reinterpret_cast<const unsigned char*>(value), n, out, length))
        return classlib::FromUtf8(std::string_view(value, n));
    return CString(out, length);
}

}  // namespace

CXmdxElmReader::CXmdxElmReader(IXmdxElementReader* element) noexcept : m_element(element) {}

CXmdxElmReader::~CXmdxElmReader() = default;

CString CXmdxElmReader::GetTextAttr(const char* name, const CString& fallback) const {
    if (!m_element || !name)
        return fallback;
    const pugi::xml_attribute attribute = m_element->Node().attribute(name);
    if (!attribute)
        return fallback;
    return DecodeValue(attribute.value());
}

IXmdxElementReader* CXmdxElmReader::Detach() noexcept {
    IXmdxElementReader* element = m_element;
    m_element = nullptr;
    return element;
}

IXmdxElementReader* CXmdxElmReader::Get() const noexcept {
    return m_element;
}

}  // namespace access
}  // namespace vantor
