// SPDX-License-Identifier: MIT
#include "platform/vantor/EncodingDeclaration.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/classlib/CodePoints.h"
#include "platform/vantor/StrictXmlInput.h"

namespace vantor {
namespace access {

namespace {

// An XML declaration is at most a few dozen characters; a longer prefix
// needs no look.
constexpr std::size_t kPrefix = 1024;

struct Char {
    char c;  // the character; '\0' for one outside ASCII, where reading stops
    int line;
    int column;
};

std::size_t BomLength(const unsigned char* data, std::size_t size, ByteEncoding encoding) {
    const auto starts = [&](std::initializer_list<unsigned char> bom) {
        if (size < bom.size())
            return false;
        std::size_t i = 0;
        for (const unsigned char b : bom) {
            if (data[i++] != b)
                return false;
        }
        return true;
    };
    switch (encoding) {
        case ByteEncoding::Utf8:
            return starts({0xEF, 0xBB, 0xBF}) ? 3 : 0;
        case ByteEncoding::Utf16Le:
            return starts({0xFF, 0xFE}) ? 2 : 0;
        case ByteEncoding::Utf16Be:
            return starts({0xFE, 0xFF}) ? 2 : 0;
        case ByteEncoding::Utf32Le:
            return starts({0xFF, 0xFE, 0x00, 0x00}) ? 4 : 0;
        case ByteEncoding::Utf32Be:
            return starts({0x00, 0x00, 0xFE, 0xFF}) ? 4 : 0;
        case ByteEncoding::Latin1:
            break;
    }
    return 0;
}

std::size_t UnitWidth(ByteEncoding encoding) {
    switch (encoding) {
        case ByteEncoding::Utf16Le:
        case ByteEncoding::Utf16Be:
            return 2;
        case ByteEncoding::Utf32Le:
        case ByteEncoding::Utf32Be:
            return 4;
        default:
            break;
    }
    return 1;
}

// The ASCII characters that begin the text, after the byte-order mark,
// with their places, up to the first that is not ASCII.
std::vector<Char> AsciiPrefix(const unsigned char* data, std::size_t size, ByteEncoding encoding,
                              std::size_t bom) {
    const std::size_t width = UnitWidth(encoding);
    const bool little = encoding == ByteEncoding::Utf16Le || encoding == ByteEncoding::Utf32Le;
    std::vector<Char> text;
    int line = 1;
    int column = 1;
    bool afterCr = false;
    for (std::size_t at = bom; at + width <= size && text.size() < kPrefix; at += width) {
        const std::uint32_t unit = classlib::CodeUnitAt(data + at, width, little);
        if (unit >= 0x80)
            break;
        const char c = static_cast<char>(unit);
        if (c == '\n' && afterCr) {
            afterCr = false;
            continue;
        }
        text.push_back({c, line, column});
        afterCr = c == '\r';
        if (c == '\n' || c == '\r') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return text;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The encoding pseudo-attribute of an XML declaration at the start of text:
// its value and the index of its first character; false when there is no
// declaration, it names no encoding, or is cut before.
bool DeclaredEncoding(const std::vector<Char>& text, std::string& name, std::size_t& at) {
    static const char kStart[] = "<?xml";
    std::size_t i = 0;
    for (; kStart[i] != '\0'; ++i) {
        if (i >= text.size() || text[i].c != kStart[i])
            return false;
    }
    while (i < text.size()) {
        if (!IsSpace(text[i].c))
            return false;
        while (i < text.size() && IsSpace(text[i].c))
            ++i;
        std::string attribute;
        while (i < text.size() && IsLetter(text[i].c))
            attribute += text[i++].c;
        while (i < text.size() && IsSpace(text[i].c))
            ++i;
        if (attribute.empty() || i >= text.size() || text[i].c != '=')
            return false;
        for (++i; i < text.size() && IsSpace(text[i].c);)
            ++i;
        if (i >= text.size() || (text[i].c != '"' && text[i].c != '\''))
            return false;
        const char quote = text[i++].c;
        const std::size_t start = i;
        std::string value;
        while (i < text.size() && text[i].c != quote && text[i].c != '\0')
            value += text[i++].c;
        if (i >= text.size() || text[i].c != quote)
            return false;
        ++i;
        if (attribute == "encoding") {
            name = value;
            at = start;
            return true;
        }
    }
    return false;
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

bool AllAscii(const unsigned char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] >= 0x80)
            return false;
    }
    return true;
}

// The names (in lower case) that agree with reading in encoding.
bool Agrees(const std::string& declared, ByteEncoding encoding, const unsigned char* data,
            std::size_t size) {
    const std::string name = Lower(declared);
    switch (encoding) {
        case ByteEncoding::Utf8:
            return name == "utf-8" ||
                   ((name == "us-ascii" || name == "ascii") && AllAscii(data, size));
        case ByteEncoding::Latin1:
            return name == "iso-8859-1" || name == "latin1";
        case ByteEncoding::Utf16Le:
            return name == "utf-16" || name == "utf-16le";
        case ByteEncoding::Utf16Be:
            return name == "utf-16" || name == "utf-16be";
        case ByteEncoding::Utf32Le:
            return name == "utf-32" || name == "utf-32le";
        case ByteEncoding::Utf32Be:
            return name == "utf-32" || name == "utf-32be";
    }
    return false;
}

// Whether the library reads any file in what name declares.
bool IsReadEncoding(const std::string& declared) {
    static const char* const kNames[] = {"utf-8",  "utf-16",   "utf-16le", "utf-16be",
                                         "utf-32", "utf-32le", "utf-32be", "iso-8859-1",
                                         "latin1", "us-ascii", "ascii"};
    const std::string name = Lower(declared);
    for (const char* known : kNames) {
        if (name == known)
            return true;
    }
    return false;
}

std::string HowRead(const char* encoding, ByteEncoding read, std::size_t bom) {
    const std::string as = std::string("the library reads the file as ") + encoding;
    if (bom > 0)
        return as + ", by its byte-order mark, whatever the declaration says";
    if (read != ByteEncoding::Utf8)
        return as + ", by its first bytes (a \"<\" in " + encoding +
               "), whatever the declaration says";
    return as +
           ", as it reads every file that neither starts with a byte-order mark or a "
           "\"<\" in UTF-16 or UTF-32, nor declares ISO-8859-1 (or latin1) at its very start";
}

}  // namespace

XmlFinding EncodingDeclaration::Mismatch(const unsigned char* data, std::size_t size,
                                         const char* encoding) {
    const ByteEncoding read = ByteEncodingNamed(encoding);
    const char* readName = encoding && read != ByteEncoding::Utf8 ? encoding : "UTF-8";
    const std::size_t bom = BomLength(data, size, read);
    const std::vector<Char> text = AsciiPrefix(data, size, read, bom);
    std::string declared;
    std::size_t at = 0;
    if (!DeclaredEncoding(text, declared, at) || Agrees(declared, read, data, size))
        return {};
    const std::string quoted = "\"" + declared + "\"";
    const std::string what = IsReadEncoding(declared)
                                 ? "the encoding declaration names " + quoted + ", but "
                                 : "the encoding declaration names " + quoted +
                                       ", an encoding the library never reads a file in: ";
    return XmlFinding{text[at].line, text[at].column,
                      what + HowRead(readName, read, bom) + "; declare \"" + readName +
                          "\" if that is what the file holds, or else save it as UTF-8 (or "
                          "UTF-16 with a byte-order mark) and declare that"};
}

}  // namespace access
}  // namespace vantor
