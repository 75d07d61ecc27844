// SPDX-License-Identifier: MIT
#include "platform/vantor/StrictXmlInput.h"

#include <cstdint>
#include <cstring>

#include "platform/classlib/CodePoints.h"

namespace vantor {
namespace access {

namespace {

std::string Hex(std::uint32_t value) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value > 0);
    while (digits.size() < 4)
        digits.insert(digits.begin(), '0');
    return digits;
}

bool HoldsLoneCr(const unsigned char* data, std::size_t size) noexcept {
    for (const void* at = std::memchr(data, '\r', size); at;) {
        const std::size_t i =
            static_cast<std::size_t>(static_cast<const unsigned char*>(at) - data);
        if (i + 1 == size || data[i + 1] != '\n')
            return true;
        at = std::memchr(data + i + 1, '\r', size - i - 1);
    }
    return false;
}

// Reads UTF-16 or UTF-32 code units into code points, counting lines.
class WideReader {
  public:
    WideReader(const unsigned char* data, std::size_t size, ByteEncoding encoding) noexcept
        : m_data(data),
          m_size(size),
          m_width(encoding == ByteEncoding::Utf16Le || encoding == ByteEncoding::Utf16Be ? 2 : 4),
          m_little(encoding == ByteEncoding::Utf16Le || encoding == ByteEncoding::Utf32Le) {}

    bool AtEnd() const noexcept { return m_size - m_pos < m_width; }
    std::size_t StrayBytes() const noexcept { return m_size - m_pos; }
    int Line() const noexcept { return m_line; }

    // The next code point; false, with problem set, for a unit that is no
    // character.
    bool Next(std::uint32_t& cp, std::string& problem) {
        cp = Unit();
        if (m_width == 2 && classlib::IsHighSurrogate(cp) && !AtEnd()) {
            const std::uint32_t low = Unit();
            if (classlib::IsLowSurrogate(low)) {
                cp = classlib::JoinSurrogates(cp, low);
                return true;
            }
            m_pos -= 2;  // not half of the pair: read again as a character
        }
        if (classlib::IsSurrogate(cp) || cp > 0x10FFFF) {
            problem = (cp <= 0xDFFF ? "a lone surrogate U+" : "the code unit 0x") + Hex(cp) +
                      ", which is no character";
            return false;
        }
        CountLine(cp);
        return true;
    }

  private:
    std::uint32_t Unit() noexcept {
        const std::uint32_t value = classlib::CodeUnitAt(m_data + m_pos, m_width, m_little);
        m_pos += m_width;
        return value;
    }

    void CountLine(std::uint32_t cp) noexcept {
        if (cp == '\r' || (cp == '\n' && !m_afterCr))
            ++m_line;
        m_afterCr = cp == '\r';
    }

    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_width;
    bool m_little;
    std::size_t m_pos = 0;
    int m_line = 1;
    bool m_afterCr = false;
};

}  // namespace

ByteEncoding ByteEncodingNamed(const char* name) noexcept {
    static const struct {
        const char* name;
        ByteEncoding encoding;
    } kNames[] = {
        {"ISO-8859-1", ByteEncoding::Latin1}, {"UTF-16LE", ByteEncoding::Utf16Le},
        {"UTF-16BE", ByteEncoding::Utf16Be},  {"UTF-32LE", ByteEncoding::Utf32Le},
        {"UTF-32BE", ByteEncoding::Utf32Be},
    };
    for (const auto& entry : kNames) {
        if (name && std::strcmp(name, entry.name) == 0)
            return entry.encoding;
    }
    return ByteEncoding::Utf8;
}

StrictXmlInput::StrictXmlInput(const unsigned char* data, std::size_t size, ByteEncoding encoding)
    : m_latin1(encoding == ByteEncoding::Latin1) {
    if (encoding != ByteEncoding::Utf8 && encoding != ByteEncoding::Latin1) {
        Decode(data, size, encoding);
    } else if (HoldsLoneCr(data, size)) {
        m_copy.reserve(size);
        for (std::size_t i = 0; i < size; ++i) {
            const bool loneCr = data[i] == '\r' && (i + 1 == size || data[i + 1] != '\n');
            m_copy += loneCr ? '\n' : static_cast<char>(data[i]);
        }
    } else {
        m_data = reinterpret_cast<const char*>(data);
        m_size = size;
        EndAtNul();
        return;
    }
    m_data = m_copy.data();
    m_size = m_copy.size();
    EndAtNul();
}

const char* StrictXmlInput::EncodingName() const noexcept {
    if (m_latin1)
        return "ISO-8859-1";
    static const char kEbcdicStart[] = {'\x4C', '\x6F', '\xA7', '\x94'};
    const bool ebcdicLike = m_size >= sizeof kEbcdicStart &&
                            std::memcmp(m_data, kEbcdicStart, sizeof kEbcdicStart) == 0;
    return ebcdicLike ? "UTF-8" : nullptr;
}

void StrictXmlInput::EndAtNul() {
    const void* nul = std::memchr(m_data, '\0', m_size);
    if (!nul)
        return;
    m_size = static_cast<std::size_t>(static_cast<const char*>(nul) - m_data);
    // The text's line ends are LF or CR LF by now; a column counts
    // characters, and the UTF-8 byte-order mark none.
    const auto* text = reinterpret_cast<const unsigned char*>(m_data);
    const bool bom =
        !m_latin1 && m_size >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF;
    int line = 1;
    int column = 1;
    for (std::size_t i = bom ? 3 : 0; i < m_size; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if (text[i] != '\r' && (m_latin1 || (text[i] & 0xC0) != 0x80)) {
            ++column;
        }
    }
    m_problemLine = line;
    m_problemColumn = column;
    m_problem = "the character U+0000 (NUL), which XML allows nowhere";
}

void StrictXmlInput::Decode(const unsigned char* data, std::size_t size, ByteEncoding encoding) {
    WideReader reader(data, size, encoding);
    m_copy.reserve(size);
    bool afterCr = false;
    while (!reader.AtEnd()) {
        std::uint32_t cp = 0;
        if (!reader.Next(cp, m_problem)) {
            m_copy += afterCr ? "\n" : "";
            m_problemLine = reader.Line();
            return;
        }
        // A CR is held back until the next character shows whether it is
        // the first half of CR LF.
        if (afterCr)
            m_copy += cp == '\n' ? '\r' : '\n';
        afterCr = cp == '\r';
        if (!afterCr)
            classlib::AppendUtf8(m_copy, cp);
    }
    if (afterCr)
        m_copy += '\n';
    if (reader.StrayBytes() > 0) {
        m_problem = "the file ends inside a character (" + std::to_string(reader.StrayBytes()) +
                    " stray bytes)";
        m_problemLine = reader.Line();
    }
}

}  // namespace access
}  // namespace vantor
