#include "platform/vantor/StrictXmlChecker.h"

#include <expat.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace vantor {
namespace access {

namespace {

// Bytes handed to the parser at a time, and the UTF-8 made from a wide
// encoding before it is handed over. XML_Parse takes an int length; and
// expat reads a token cut by the end of a piece again from its start with
// the next piece, so pieces are made as large as it takes: a document of
// one piece is read once, whatever the length of its tokens.
constexpr std::size_t kChunk = std::size_t{1} << 30;

int LineNumber(XML_Size line) {
    return line > static_cast<XML_Size>(INT_MAX) ? INT_MAX : static_cast<int>(line);
}

// One expat parser, fed in order; remembers the first violation it meets.
class ExpatParser {
  public:
    explicit ExpatParser(const char* encoding) : m_parser(XML_ParserCreate(encoding)) {
        if (!m_parser)
            throw std::bad_alloc();
        XML_SetUserData(m_parser, this);
        XML_SetSkippedEntityHandler(m_parser, &ExpatParser::OnSkippedEntity);
        XML_SetEntityDeclHandler(m_parser, &ExpatParser::OnEntityDecl);
        XML_SetAttlistDeclHandler(m_parser, &ExpatParser::OnAttlistDecl);
    }
    ~ExpatParser() { XML_ParserFree(m_parser); }
    ExpatParser(const ExpatParser&) = delete;
    ExpatParser& operator=(const ExpatParser&) = delete;

    // False once a violation is found; final marks the end of the document.
    bool Feed(const unsigned char* data, std::size_t size, bool final) {
        do {
            const std::size_t part = size < kChunk ? size : kChunk;
            const bool last = final && part == size;
            if (XML_Parse(m_parser, reinterpret_cast<const char*>(data), static_cast<int>(part),
                          last) == XML_STATUS_ERROR) {
                RecordError();
                return false;
            }
            data += part;
            size -= part;
        } while (size > 0);
        return true;
    }

    const XmlViolation& Violation() const noexcept { return m_violation; }

  private:
    void RecordError() {
        const XML_Error code = XML_GetErrorCode(m_parser);
        if (code == XML_ERROR_NO_MEMORY)
            throw std::bad_alloc();
        if (code == XML_ERROR_ABORTED && m_violation)
            return;  // stopped by a handler, which recorded why
        m_violation.line = LineNumber(XML_GetCurrentLineNumber(m_parser));
        m_violation.column = LineNumber(XML_GetCurrentColumnNumber(m_parser) + 1);
        m_violation.description = XML_ErrorString(code);
    }

    // Without a DTD outside the document an undefined entity is an error
    // expat raises itself; with one it skips the reference, which the
    // document reader then keeps as literal text.
    static void XMLCALL OnSkippedEntity(void* self, const XML_Char* name, int isParameterEntity) {
        if (!isParameterEntity)
            static_cast<ExpatParser*>(self)->Stop(std::string("undefined entity &") + name + ";");
    }

    // The document reader skips the document type declaration: what it
    // declares for the content is lost to the loader, though XML applies it.
    static void XMLCALL OnEntityDecl(void* self, const XML_Char* name, int isParameterEntity,
                                     const XML_Char*, int, const XML_Char*, const XML_Char*,
                                     const XML_Char*, const XML_Char*) {
        if (isParameterEntity)
            return;
        static_cast<ExpatParser*>(self)->Stop(
            std::string("the entity &") + name +
            "; is declared in the document type declaration, which the library ignores: each "
            "reference to it reads as the text \"&" +
            name + ";\"");
    }

    static void XMLCALL OnAttlistDecl(void* self, const XML_Char* element,
                                      const XML_Char* attribute, const XML_Char*,
                                      const XML_Char* defaultValue, int) {
        if (!defaultValue)
            return;
        static_cast<ExpatParser*>(self)->Stop(
            std::string("a default for the attribute \"") + attribute + "\" of <" + element +
            "> is declared in the document type declaration, which the library ignores: an "
            "element without the attribute reads without it");
    }

    // Keeps the first violation: a handler may still run after a stop.
    void Stop(std::string description) {
        if (m_violation)
            return;
        m_violation.line = LineNumber(XML_GetCurrentLineNumber(m_parser));
        m_violation.column = LineNumber(XML_GetCurrentColumnNumber(m_parser) + 1);
        m_violation.description = std::move(description);
        XML_StopParser(m_parser, XML_FALSE);
    }

    XML_Parser m_parser;
    XmlViolation m_violation;
};

enum class Encoding { Utf8, Latin1, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

Encoding EncodingNamed(const char* name) {
    static const struct {
        const char* name;
        Encoding encoding;
    } kNames[] = {
        {"ISO-8859-1", Encoding::Latin1}, {"UTF-16LE", Encoding::Utf16Le},
        {"UTF-16BE", Encoding::Utf16Be},  {"UTF-32LE", Encoding::Utf32Le},
        {"UTF-32BE", Encoding::Utf32Be},
    };
    for (const auto& entry : kNames) {
        if (name && std::strcmp(name, entry.name) == 0)
            return entry.encoding;
    }
    return Encoding::Utf8;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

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

// Reads UTF-16 or UTF-32 code units into code points, counting lines, so
// that a unit that is no character can be named with its line. expat reads
// no UTF-32, so both wide encodings reach it as UTF-8 made here, checked by
// one reader.
class WideReader {
  public:
    WideReader(const unsigned char* data, std::size_t size, Encoding encoding)
        : m_data(data),
          m_size(size),
          m_width(encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be ? 2 : 4),
          m_little(encoding == Encoding::Utf16Le || encoding == Encoding::Utf32Le) {}

    bool AtEnd() const noexcept { return m_size - m_pos < m_width; }
    std::size_t StrayBytes() const noexcept { return m_size - m_pos; }
    int Line() const noexcept { return m_line; }

    // The next code point; false, with problem set, for a unit that is no
    // character.
    bool Next(std::uint32_t& cp, std::string& problem) {
        cp = Unit();
        if (m_width == 2 && cp >= 0xD800 && cp < 0xDC00 && !AtEnd()) {
            const std::uint32_t low = Unit();
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                return true;
            }
            m_pos -= 2;  // not half of the pair: read again as a character
        }
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            problem = (cp <= 0xDFFF ? "a lone surrogate U+" : "the code unit 0x") + Hex(cp) +
                      ", which is no character";
            return false;
        }
        CountLine(cp);
        return true;
    }

  private:
    std::uint32_t Unit() {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < m_width; ++i) {
            const std::size_t at = m_little ? m_pos + m_width - 1 - i : m_pos + i;
            value = value << 8 | m_data[at];
        }
        m_pos += m_width;
        return value;
    }

    void CountLine(std::uint32_t cp) {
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

XmlViolation CheckWide(const unsigned char* data, std::size_t size, Encoding encoding) {
    ExpatParser parser("UTF-8");
    WideReader reader(data, size, encoding);
    std::string utf8;
    const auto feed = [&](bool final) {
        const bool fine =
            parser.Feed(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), final);
        utf8.clear();
        return fine;
    };
    std::string problem;
    while (!reader.AtEnd()) {
        std::uint32_t cp = 0;
        if (!reader.Next(cp, problem))
            break;
        AppendUtf8(utf8, cp);
        if (utf8.size() >= kChunk && !feed(false))
            return parser.Violation();
    }
    if (problem.empty() && reader.StrayBytes() > 0) {
        problem = "the file ends inside a character (" + std::to_string(reader.StrayBytes()) +
                  " stray bytes)";
    }
    // What comes before the unit is read first: an earlier violation wins.
    if (!feed(problem.empty()) || problem.empty())
        return parser.Violation();
    return XmlViolation{reader.Line(), 0, problem};
}

}  // namespace

XmlViolation StrictXmlChecker::FirstViolation(const unsigned char* data, std::size_t size,
                                              const char* encoding) {
    const Encoding read = EncodingNamed(encoding);
    if (read != Encoding::Utf8 && read != Encoding::Latin1)
        return CheckWide(data, size, read);
    ExpatParser parser(read == Encoding::Latin1 ? "ISO-8859-1" : "UTF-8");
    parser.Feed(data, size, true);
    return parser.Violation();
}

}  // namespace access
}  // namespace vantor
