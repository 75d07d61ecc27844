// SPDX-License-Identifier: MIT
#include "platform/vantor/PlainXml.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace vantor {
namespace access {

namespace {

// Deeper documents, and elements with more attributes, are left to the
// strict parser: rule files stay far below both.
constexpr int kMaxDepth = 64;
constexpr int kMaxAttributes = 32;

struct Name {
    const char* text;
    std::size_t length;
};

class Scanner {
  public:
    Scanner(const char* text, std::size_t size) noexcept
        : m_at(reinterpret_cast<const unsigned char*>(text)),
          m_end(reinterpret_cast<const unsigned char*>(text) + size) {}

    bool Document() noexcept {
        if (Remaining() >= 3 && m_at[0] == 0xEF && m_at[1] == 0xBB && m_at[2] == 0xBF)
            m_at += 3;
        if (Starts("<?xml") && !Declaration())
            return false;
        if (!Misc())
            return false;
        if (!Starts("<") || !Element())
            return false;
        return Misc() && m_at == m_end;
    }

  private:
    std::size_t Remaining() const noexcept { return static_cast<std::size_t>(m_end - m_at); }

    bool Starts(const char* prefix) const noexcept {
        const std::size_t length = std::strlen(prefix);
        return Remaining() >= length && std::memcmp(m_at, prefix, length) == 0;
    }

    static bool IsBlank(unsigned char c) noexcept {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }
    static bool IsNameStart(unsigned char c) noexcept {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }
    static bool IsNameUnit(unsigned char c) noexcept {
        return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }

    void SkipBlanks() noexcept {
        while (m_at < m_end && IsBlank(*m_at))
            ++m_at;
    }

    bool ReadName(Name& name) noexcept {
        if (m_at == m_end || !IsNameStart(*m_at))
            return false;
        const unsigned char* const begin = m_at;
        while (m_at < m_end && IsNameUnit(*m_at))
            ++m_at;
        // A name that goes on in a character this scanner does not judge
        // (":", any non-ASCII one) is left to the parser.
        if (m_at < m_end && (*m_at == ':' || *m_at >= 0x80))
            return false;
        name = {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(m_at - begin)};
        return true;
    }

    // One character of text at m_at that XML allows, stepped over; false
    // for bytes that are no UTF-8 or no XML character.
    bool Character() noexcept {
        const unsigned char c = *m_at;
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return false;
            ++m_at;
            return true;
        }
        std::size_t length = 0;
        std::uint32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (Remaining() < length)
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((m_at[i] & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (m_at[i] & 0x3F);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE ||
            cp == 0xFFFF)
            return false;
        m_at += length;
        return true;
    }

    static bool IsXmlCharacter(std::uint32_t cp) noexcept {
        return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
               (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
    }

    // A reference at m_at ("&"): one of the five predefined entities, or a
    // character reference to an XML character.
    bool Reference() noexcept {
        ++m_at;
        static const char* const kPredefined[] = {"lt;", "gt;", "amp;", "apos;", "quot;"};
        for (const char* entity : kPredefined) {
            if (Starts(entity)) {
                m_at += std::strlen(entity);
                return true;
            }
        }
        if (m_at == m_end || *m_at != '#')
            return false;
        ++m_at;
        const bool hex = m_at < m_end && *m_at == 'x';
        if (hex)
            ++m_at;
        std::uint32_t value = 0;
        int digits = 0;
        for (; m_at < m_end && *m_at != ';'; ++m_at, ++digits) {
            const unsigned char c = *m_at;
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0 || digits >= 7)
                return false;
            value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        }
        if (m_at == m_end || digits == 0 || !IsXmlCharacter(value))
            return false;
        ++m_at;
        return true;
    }

    // "<?xml" version 1.0, an optional encoding and standalone, as XML
    // orders them.
    bool Declaration() noexcept {
        m_at += 5;
        if (m_at == m_end || !IsBlank(*m_at))
            return false;
        SkipBlanks();
        if (!Pseudo("version") || !Quoted("1.0"))
            return false;
        bool blank = Blanks();
        if (blank && Starts("encoding")) {
            if (!Pseudo("encoding") || !EncodingName())
                return false;
            blank = Blanks();
        }
        if (blank && Starts("standalone")) {
            if (!Pseudo("standalone") || !(Quoted("yes") || Quoted("no")))
                return false;
            Blanks();
        }
        if (!Starts("?>"))
            return false;
        m_at += 2;
        return true;
    }

    bool Blanks() noexcept {
        const unsigned char* const before = m_at;
        SkipBlanks();
        return m_at != before;
    }

    // name, then "=" with blanks around.
    bool Pseudo(const char* name) noexcept {
        if (!Starts(name))
            return false;
        m_at += std::strlen(name);
        SkipBlanks();
        if (m_at == m_end || *m_at != '=')
            return false;
        ++m_at;
        SkipBlanks();
        return true;
    }

    bool Quoted(const char* value) noexcept {
        for (const char quote : {'"', '\''}) {
            const std::size_t length = std::strlen(value);
            if (Remaining() >= length + 2 && m_at[0] == quote &&
                std::memcmp(m_at + 1, value, length) == 0 && m_at[length + 1] == quote) {
                m_at += length + 2;
                return true;
            }
        }
        return false;
    }

    // A quoted encoding name of XML's form. Names that may be of a wide
    // encoding (holding "16", "32" or "UCS"), and those of UTF other than
    // "UTF-8", are left to the parser, which may judge them against the
    // bytes.
    bool EncodingName() noexcept {
        if (m_at == m_end || (*m_at != '"' && *m_at != '\''))
            return false;
        const unsigned char quote = *m_at++;
        const auto letter = [](unsigned char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        };
        if (m_at == m_end || !letter(*m_at))
            return false;
        char upper[16];
        std::size_t length = 0;
        while (m_at < m_end && *m_at != quote) {
            const unsigned char c = *m_at;
            if (!(letter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'))
                return false;
            if (length == sizeof upper - 1)
                return false;
            upper[length++] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            ++m_at;
        }
        if (m_at == m_end)
            return false;
        ++m_at;
        upper[length] = '\0';
        const char* const name = upper;
        if (std::strstr(name, "16") || std::strstr(name, "32") || std::strstr(name, "UCS"))
            return false;
        return std::strncmp(name, "UTF", 3) != 0 || std::strcmp(name, "UTF-8") == 0;
    }

    // "<!--" up to "-->", with no "--" inside.
    bool Comment() noexcept {
        m_at += 4;
        while (m_at < m_end) {
            if (*m_at == '-') {
                if (Remaining() >= 2 && m_at[1] == '-')
                    return Remaining() >= 3 && m_at[2] == '>' && (m_at += 3, true);
                ++m_at;
            } else if (!Character()) {
                return false;
            }
        }
        return false;
    }

    bool Cdata() noexcept {
        m_at += 9;
        while (m_at < m_end) {
            if (*m_at == ']' && Starts("]]>")) {
                m_at += 3;
                return true;
            }
            if (!Character())
                return false;
        }
        return false;
    }

    // Blanks and comments.
    bool Misc() noexcept {
        for (;;) {
            SkipBlanks();
            if (!Starts("<!--"))
                return true;
            if (!Comment())
                return false;
        }
    }

    bool AttributeValue() noexcept {
        if (m_at == m_end || (*m_at != '"' && *m_at != '\''))
            return false;
        const unsigned char quote = *m_at++;
        while (m_at < m_end && *m_at != quote) {
            const unsigned char c = *m_at;
            if (c >= 0x20 && c < 0x80 && c != '<' && c != '&') {
                ++m_at;
                continue;
            }
            if (c == '<')
                return false;
            if (c == '&') {
                if (!Reference())
                    return false;
            } else if (!Character()) {
                return false;
            }
        }
        if (m_at == m_end)
            return false;
        ++m_at;
        return true;
    }

    // A start tag at m_at ("<"); empty is set for "/>".
    bool StartTag(Name& name, bool& empty) noexcept {
        ++m_at;
        if (!ReadName(name))
            return false;
        Name attributes[kMaxAttributes];
        int count = 0;
        for (;;) {
            const bool blank = Blanks();
            if (m_at == m_end)
                return false;
            if (*m_at == '>' || *m_at == '/') {
                empty = *m_at == '/';
                if (empty && (Remaining() < 2 || m_at[1] != '>'))
                    return false;
                m_at += empty ? 2 : 1;
                return true;
            }
            Name attribute;
            if (!blank || count == kMaxAttributes || !ReadName(attribute))
                return false;
            if (attribute.length >= 3 && (attribute.text[0] | 0x20) == 'x' &&
                (attribute.text[1] | 0x20) == 'm' && (attribute.text[2] | 0x20) == 'l')
                return false;
            for (int i = 0; i < count; ++i) {
                if (attributes[i].length == attribute.length &&
                    std::memcmp(attributes[i].text, attribute.text, attribute.length) == 0)
                    return false;
            }
            attributes[count++] = attribute;
            SkipBlanks();
            if (m_at == m_end || *m_at != '=')
                return false;
            ++m_at;
            SkipBlanks();
            if (!AttributeValue())
                return false;
        }
    }

    bool EndTag(const Name& open) noexcept {
        m_at += 2;
        if (Remaining() < open.length || std::memcmp(m_at, open.text, open.length) != 0)
            return false;
        m_at += open.length;
        if (m_at < m_end && IsNameUnit(*m_at))
            return false;
        SkipBlanks();
        if (m_at == m_end || *m_at != '>')
            return false;
        ++m_at;
        return true;
    }

    // The root element at m_at and all it holds.
    bool Element() noexcept {
        Name open[kMaxDepth];
        int depth = 0;
        bool empty = false;
        if (!StartTag(open[0], empty))
            return false;
        if (empty)
            return true;
        depth = 1;
        while (depth > 0) {
            if (m_at == m_end)
                return false;
            const unsigned char c = *m_at;
            if (c == '<') {
                if (Remaining() >= 2 && m_at[1] == '/') {
                    if (!EndTag(open[depth - 1]))
                        return false;
                    --depth;
                } else if (Starts("<!--")) {
                    if (!Comment())
                        return false;
                } else if (Starts("<![CDATA[")) {
                    if (!Cdata())
                        return false;
                } else {
                    if (depth == kMaxDepth || !StartTag(open[depth], empty))
                        return false;
                    if (!empty)
                        ++depth;
                }
            } else if (c == '&') {
                if (!Reference())
                    return false;
            } else if (c == ']') {
                if (Starts("]]>"))
                    return false;
                ++m_at;
            } else if (c >= 0x20 && c < 0x80) {
                ++m_at;
            } else if (!Character()) {
                return false;
            }
        }
        return true;
    }

    const unsigned char* m_at;
    const unsigned char* m_end;
};

}  // namespace

bool IsPlainWellFormed(const char* text, std::size_t size) noexcept {
    if (!text)
        return false;
    return Scanner(text, size).Document();
}

}  // namespace access
}  // namespace vantor
