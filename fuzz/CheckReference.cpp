// SPDX-License-Identifier: MIT
#include "CheckReference.h"

#include <expat.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "QvZjQd2YsRuleLib/GsEnums.h"
#include "platform/classlib/Utf8.h"

namespace fuzzcheck {

namespace {

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// XML 1.0 fifth edition, productions NameStartChar and NameChar.
bool IsNameStart5(std::uint32_t c) {
    static const std::uint32_t kRanges[][2] = {
        {':', ':'},       {'A', 'Z'},       {'_', '_'},       {'a', 'z'},
        {0xC0, 0xD6},     {0xD8, 0xF6},     {0xF8, 0x2FF},    {0x370, 0x37D},
        {0x37F, 0x1FFF},  {0x200C, 0x200D}, {0x2070, 0x218F}, {0x2C00, 0x2FEF},
        {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}, {0x10000, 0xEFFFF},
    };
    for (const auto& range : kRanges) {
        if (c >= range[0] && c <= range[1])
            return true;
    }
    return false;
}

bool IsName5(std::uint32_t c) {
    return IsNameStart5(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

std::uint32_t Unit16(const std::uint8_t* at, bool little) {
    const std::uint32_t first = at[0];
    const std::uint32_t second = at[1];
    return little ? (second << 8 | first) : (first << 8 | second);
}

bool ExpatAccepts(const std::string& document) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    const bool fine =
        XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return fine;
}

// Whether a character outside ASCII is judged alike by both, as the first
// character of a name and as a later one. Asked of expat once per
// character.
bool EditionsAgree(std::uint32_t c) {
    static std::unordered_map<std::uint32_t, bool> known;
    const auto found = known.find(c);
    if (found != known.end())
        return found->second;
    std::string ch;
    AppendUtf8(ch, c);
    const bool agree = ExpatAccepts("<" + ch + "/>") == IsNameStart5(c) &&
                       ExpatAccepts("<a" + ch + "/>") == IsName5(c);
    known.emplace(c, agree);
    return agree;
}

// Every character outside ASCII that the input holds, in its encoding;
// false at the first on which the two editions differ. Bytes that are no
// character are left to the parsers.
bool NamesAgree(const std::uint8_t* data, std::size_t size, const char* encoding) {
    const bool latin1 = std::strcmp(encoding, "ISO-8859-1") == 0;
    const bool utf16 = std::strncmp(encoding, "UTF-16", 6) == 0;
    const bool little = std::strcmp(encoding, "UTF-16LE") == 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::size_t i = 0; i < size;) {
        std::uint32_t cp = data[i];
        std::size_t length = 1;
        if (utf16) {
            if (i + 1 >= size)
                break;
            cp = Unit16(data + i, little);
            length = 2;
            if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < size) {
                const std::uint32_t low = Unit16(data + i + 2, little);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    length = 4;
                }
            }
        } else if (!latin1 && cp >= 0x80) {
            length = classlib::Utf8SequenceAt(bytes, i, cp);
            if (length == 0) {
                length = 1;
                cp = 0;  // no character
            }
        }
        if (cp >= 0x80 && !EditionsAgree(cp))
            return false;
        i += length;
    }
    return true;
}

// The version number of the XML declaration at the start of the input
// (after a byte-order mark), read as ASCII in its encoding; empty without
// one.
std::string DeclaredVersion(const std::uint8_t* data, std::size_t size, const char* encoding) {
    const std::size_t width = std::strncmp(encoding, "UTF-16", 6) == 0 ? 2 : 1;
    const bool little = std::strcmp(encoding, "UTF-16LE") == 0;
    std::string text;
    for (std::size_t i = 0; i + width <= size && text.size() < 256; i += width) {
        const std::uint32_t unit = width == 2 ? Unit16(data + i, little) : data[i];
        if (unit == 0xFEFF && i == 0)
            continue;
        if (unit == 0xEF && i == 0 && size >= 3 && data[1] == 0xBB && data[2] == 0xBF) {
            i += 2;
            continue;
        }
        if (unit >= 0x80)
            break;
        text += static_cast<char>(unit);
    }
    if (text.compare(0, 5, "<?xml") != 0)
        return "";
    const std::size_t version = text.find("version");
    const std::size_t quote = text.find_first_of("\"'", version);
    if (version == std::string::npos || quote == std::string::npos)
        return "";
    const std::size_t end = text.find(text[quote], quote + 1);
    return end == std::string::npos ? "" : text.substr(quote + 1, end - quote - 1);
}

// The fifth edition's VersionNum, '1.' [0-9]+; the earlier editions allowed
// any name characters.
bool IsFifthEditionVersion(const std::string& version) {
    if (version.size() < 3 || version.compare(0, 2, "1.") != 0)
        return false;
    for (std::size_t i = 2; i < version.size(); ++i) {
        if (version[i] < '0' || version[i] > '9')
            return false;
    }
    return true;
}

}  // namespace

namespace {

// Whether every surrogate of UTF-16 bytes stands in a pair, a leading one
// followed by a trailing one. expat does not check what follows a leading
// surrogate (it reads "\xD935\x757A" as one character), so the harness
// does: an unpaired surrogate encodes no character, and a document that
// holds one is not well-formed.
bool SurrogatesPaired(const std::uint8_t* data, std::size_t size, bool littleEndian) {
    const auto unitAt = [&](std::size_t i) {
        return littleEndian ? static_cast<unsigned>(data[i] | data[i + 1] << 8)
                            : static_cast<unsigned>(data[i] << 8 | data[i + 1]);
    };
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const unsigned unit = unitAt(i);
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 3 >= size)
                return false;
            const unsigned next = unitAt(i + 2);
            if (next < 0xDC00 || next > 0xDFFF)
                return false;
            i += 2;
        }
    }
    return true;
}

}  // namespace

Verdict ReferenceVerdict(const std::uint8_t* data, std::size_t size, const char* encoding) {
    const bool utf16 = std::strncmp(encoding, "UTF-16", 6) == 0;
    if (std::strncmp(encoding, "UTF-32", 6) == 0 || (utf16 && size % 2 != 0) ||
        !NamesAgree(data, size, encoding))
        return Verdict::Excluded;
    const std::string version = DeclaredVersion(data, size, encoding);
    if (!version.empty() && !IsFifthEditionVersion(version))
        return Verdict::Excluded;
    if (utf16 && !SurrogatesPaired(data, size, std::strcmp(encoding, "UTF-16LE") == 0))
        return Verdict::NotWellFormed;
    // The encoding given overrides any the document declares, as the loader
    // ignores the declaration; expat reads no further than the bytes.
    XML_Parser parser = XML_ParserCreate(encoding);
    const bool fine = XML_Parse(parser, reinterpret_cast<const char*>(data), static_cast<int>(size),
                                1) == XML_STATUS_OK;
    const XML_Error error = XML_GetErrorCode(parser);
    XML_ParserFree(parser);
    if (fine)
        return Verdict::WellFormed;
    if (error == XML_ERROR_AMPLIFICATION_LIMIT_BREACH || error == XML_ERROR_NO_MEMORY)
        return Verdict::Excluded;
    return Verdict::NotWellFormed;
}

namespace {

const char* EncodingName(pugi::xml_encoding encoding) {
    switch (encoding) {
        case pugi::encoding_utf16_le:
            return "UTF-16LE";
        case pugi::encoding_utf16_be:
            return "UTF-16BE";
        case pugi::encoding_utf32_le:
            return "UTF-32LE";
        case pugi::encoding_utf32_be:
            return "UTF-32BE";
        case pugi::encoding_latin1:
            return "ISO-8859-1";
        default:
            break;
    }
    return "UTF-8";
}

// Rule one: the key of an item is that of its last bill-code element, or
// ";;" without one.
std::string RuleOneKey(const pugi::xml_node& item) {
    pugi::xml_node last;
    for (const pugi::xml_node& child : item.children()) {
        if (child.type() == pugi::node_element)
            last = child;
    }
    return std::string(last.attribute("qdparent").value()) + ";" +
           last.attribute("qdchild").value() + ";" + last.attribute("qdbm").value();
}

// Rule two: one key per non-empty comma-separated code.
void AddRuleTwoKeys(const pugi::xml_node& item, std::set<std::string>& keys) {
    const std::string parent = item.attribute("ysparent").value();
    const std::string codes = item.attribute("qdbm").value();
    std::size_t start = 0;
    while (start <= codes.size()) {
        std::size_t end = codes.find(',', start);
        if (end == std::string::npos)
            end = codes.size();
        if (end > start)
            keys.insert(parent + ";" + codes.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

ReferenceEntries ReadEntries(const std::uint8_t* data, std::size_t size) {
    ReferenceEntries result;
    // In place, on a copy, as a load parses.
    std::vector<std::uint8_t> bytes(data, data + size);
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(bytes.data(), bytes.size());
    result.encoding = EncodingName(parsed.encoding);
    const pugi::xml_node root = document.document_element();
    if (!parsed || !root)
        return result;
    result.readable = true;
    const CString xm = classlib::FromUtf8(root.attribute("xm").value());
    const CString lx = classlib::FromUtf8(root.attribute("lx").value());
    result.managerType = static_cast<int>(QvBillGs2QdRuleLib::TextToGsRuleMangerEnum(
        static_cast<const wchar_t*>(xm + lx), static_cast<QvBillGs2QdRuleLib::GsRuleManger>(0)));
    if (result.managerType == 0)
        return result;
    result.ruleTwo =
        std::wstring(static_cast<const wchar_t*>(lx)).find(L"规则二") != std::wstring::npos;
    std::set<std::string> keys;
    for (const pugi::xml_node& item : root.children()) {
        if (item.type() != pugi::node_element)
            continue;
        if (result.ruleTwo)
            AddRuleTwoKeys(item, keys);
        else
            keys.insert(RuleOneKey(item));
    }
    result.entries = keys.size();
    return result;
}

}  // namespace fuzzcheck
