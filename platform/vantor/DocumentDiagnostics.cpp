#include "platform/vantor/DocumentDiagnostics.h"

#include "platform/vantor/CXmdxDocumentState.h"

namespace vantor {
namespace access {

namespace {

// White space as XML has it: space, tab, line feed, carriage return.
bool IsXmlSpace(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text of node as a SourceText, or one with an empty text when it holds
// white space only. The parser has turned every line end into a line feed,
// so each one in the leading white space is one line end of the file.
SourceText TextOf(const pugi::xml_node& node) {
    const std::string_view value = node.value();
    std::size_t begin = 0;
    SourceText text{{}, node.offset_debug(), 0, 0};
    while (begin < value.size() && IsXmlSpace(value[begin])) {
        if (value[begin] == '\n') {
            ++text.lineEnds;
            text.leadingColumns = 0;
        } else {
            ++text.leadingColumns;
        }
        ++begin;
    }
    std::size_t end = value.size();
    while (end > begin && IsXmlSpace(value[end - 1]))
        --end;
    text.text = value.substr(begin, end - begin);
    return text;
}

}  // namespace

int DocumentDiagnostics::ParseStatus() const noexcept {
    return static_cast<int>(m_document.m_state->result.status);
}

const char* DocumentDiagnostics::ParseDescription() const noexcept {
    return m_document.m_state->result.description();
}

std::ptrdiff_t DocumentDiagnostics::ParseErrorOffset() const noexcept {
    const pugi::xml_parse_result& result = m_document.m_state->result;
    return result ? -1 : result.offset;
}

const char* DocumentDiagnostics::EncodingName() const noexcept {
    switch (m_document.m_state->result.encoding) {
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

SourcePosition DocumentDiagnostics::PositionOf(const IXmdxElementReader* element) const noexcept {
    if (!element || !element->Node())
        return {};
    // The parser places an element at its name; its start tag's "<" is the
    // character before.
    const std::ptrdiff_t name = element->Node().offset_debug();
    return PositionOfOffset(name > 0 ? name - 1 : name);
}

std::ptrdiff_t DocumentDiagnostics::OffsetOf(const IXmdxElementReader* element) const noexcept {
    if (!element || !element->Node())
        return -1;
    const std::ptrdiff_t name = element->Node().offset_debug();
    return name > 0 ? name - 1 : name;
}

std::vector<SourceAttribute> DocumentDiagnostics::AttributesOf(
    const IXmdxElementReader* element) const {
    std::vector<SourceAttribute> attributes;
    if (!element || !element->Node())
        return attributes;
    const pugi::xml_node node = element->Node();
    // Names are never rewritten in parsing, so each lies in the parse buffer
    // where the file has it, as the element's own name does.
    const std::ptrdiff_t nameOffset = node.offset_debug();
    const char* const buffer = nameOffset >= 0 ? node.name() - nameOffset : nullptr;
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        const char* const name = attribute.name();
        attributes.push_back({name, buffer ? name - buffer : -1});
    }
    return attributes;
}

std::vector<SourceText> DocumentDiagnostics::TextsOf(const IXmdxElementReader* element) const {
    std::vector<SourceText> texts;
    if (!element || !element->Node())
        return texts;
    for (const pugi::xml_node& child : element->Node().children()) {
        if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata)
            continue;
        const SourceText text = TextOf(child);
        if (!text.text.empty())
            texts.push_back(text);
    }
    return texts;
}

SourcePosition DocumentDiagnostics::PositionOfText(const SourceText& text) const noexcept {
    SourcePosition at = PositionOfOffset(text.offset);
    if (at.line == 0)
        return at;
    if (text.lineEnds > 0) {
        at.line += text.lineEnds;
        at.column = 1;
    }
    // A space or a tab takes one column.
    at.column += text.leadingColumns;
    return at;
}

SourcePosition DocumentDiagnostics::PositionOfOffset(std::ptrdiff_t offset) const noexcept {
    const CXmdxDocumentReader::State& s = *m_document.m_state;
    return s.keepsLines ? s.lines.PositionAt(offset) : SourcePosition{};
}

}  // namespace access
}  // namespace vantor
