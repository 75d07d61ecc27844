// SPDX-License-Identifier: MIT
#include "platform/vantor/DocumentDiagnostics.h"

#include <algorithm>
#include <new>
#include <utility>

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

// marker (ASCII) as the bytes a document in encoding holds for it.
std::string EncodedAs(std::string_view marker, pugi::xml_encoding encoding) {
    std::size_t width = 1;
    if (encoding == pugi::encoding_utf16_le || encoding == pugi::encoding_utf16_be)
        width = 2;
    else if (encoding == pugi::encoding_utf32_le || encoding == pugi::encoding_utf32_be)
        width = 4;
    const bool little = encoding == pugi::encoding_utf16_le || encoding == pugi::encoding_utf32_le;
    std::string bytes;
    for (const char c : marker) {
        std::string unit(width, '\0');
        unit[little ? 0 : width - 1] = c;
        bytes += unit;
    }
    return bytes;
}

// The node after node in document order, its own children left out.
pugi::xml_node NextSkippingChildren(pugi::xml_node node) {
    for (; node; node = node.parent()) {
        if (node.next_sibling())
            return node.next_sibling();
    }
    return {};
}

pugi::xml_node NextInDocumentOrder(pugi::xml_node node) {
    return node.first_child() ? node.first_child() : NextSkippingChildren(node);
}

// Where node's markup begins: the parser places each kind at its name or
// its value, after the characters that open it.
std::ptrdiff_t StartOf(pugi::xml_node node) {
    const std::ptrdiff_t at = node.offset_debug();
    if (at < 0)
        return at;
    switch (node.type()) {
        case pugi::node_element:
            return at - 1;  // "<"
        case pugi::node_comment:
            return at - 4;  // "<!--"
        case pugi::node_cdata:
            return at - 9;  // "<![CDATA["
        case pugi::node_pi:
        case pugi::node_declaration:
            return at - 2;  // "<?"
        default:
            break;
    }
    return at;
}

// The first node from node on (in document order, children left out) whose
// start is known, or -1.
std::ptrdiff_t StartFrom(pugi::xml_node node) {
    for (; node; node = NextSkippingChildren(node)) {
        const std::ptrdiff_t at = StartOf(node);
        if (at >= 0)
            return at;
    }
    return -1;
}

pugi::xml_node NextElement(pugi::xml_node node) {
    for (node = NextInDocumentOrder(node); node; node = NextInDocumentOrder(node)) {
        if (node.type() == pugi::node_element)
            return node;
    }
    return {};
}

}  // namespace

int DocumentDiagnostics::ParseStatus() const noexcept {
    return static_cast<int>(m_document.m_state->result.status);
}

const char* DocumentDiagnostics::ParseDescription() const noexcept {
    return m_document.m_state->result.description();
}

bool DocumentDiagnostics::EndTagMismatch() const noexcept {
    return m_document.m_state->result.status == pugi::status_end_element_mismatch;
}

std::ptrdiff_t DocumentDiagnostics::ParseErrorOffset() const noexcept {
    const pugi::xml_parse_result& result = m_document.m_state->result;
    // The result converts to true only for a successful parse; -1 marks that case because 0 is a
    // valid offset.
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
    return PositionOfOffset(OffsetOf(element));
}

std::ptrdiff_t DocumentDiagnostics::OffsetOf(const IXmdxElementReader* element) const noexcept {
    if (!element || !element->Node())
        return -1;
    // The parser places an element at its name; its start tag's "<" is the
    // character before.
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
    // The blanks before the text are ASCII: one character, one UTF-16 unit
    // and one byte each.
    if (text.lineEnds > 0) {
        at.line += text.lineEnds;
        at.column = at.utf16Column = at.byteColumn = 1;
    }
    at.column += text.leadingColumns;
    at.utf16Column += text.leadingColumns;
    at.byteColumn += text.leadingColumns;
    return at;
}

SourcePosition DocumentDiagnostics::PositionOfOffset(std::ptrdiff_t offset) const noexcept {
    const CXmdxDocumentReader::State& s = *m_document.m_state;
    return s.keepsLines ? s.lines.PositionAt(offset) : SourcePosition{};
}

SourcePosition DocumentDiagnostics::PositionOfColumn(int line, int column) const noexcept {
    const CXmdxDocumentReader::State& s = *m_document.m_state;
    return s.keepsLines ? s.lines.PositionAtColumn(line, column) : SourcePosition{};
}

std::vector<MarkedComment> DocumentDiagnostics::MarkedComments(std::string_view marker) const {
    const CXmdxDocumentReader::State& s = *m_document.m_state;
    std::vector<MarkedComment> comments;
    const std::string_view bytes(reinterpret_cast<const char*>(s.lines.Data()), s.lines.Size());
    if (!s.keepsLines || !s.readable ||
        bytes.find(EncodedAs(marker, s.lines.Encoding())) == std::string_view::npos)
        return comments;
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(
        bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_comments, s.result.encoding);
    if (result.status == pugi::status_out_of_memory)
        throw std::bad_alloc();
    // Offsets whose positions are wanted, asked in ascending order so that
    // finding them all costs one pass over the file.
    std::vector<std::pair<std::ptrdiff_t, SourcePosition*>> wanted;
    std::vector<std::ptrdiff_t> offsets;
    for (pugi::xml_node node = document.first_child(); node; node = NextInDocumentOrder(node)) {
        if (node.type() != pugi::node_comment)
            continue;
        const std::string_view text = node.value();
        const std::size_t start = text.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos || text.substr(start, marker.size()) != marker)
            continue;
        MarkedComment comment;
        comment.text = std::string(text.substr(start + marker.size()));
        const pugi::xml_node element = NextElement(node);
        comment.root = element && element == document.document_element();
        offsets.push_back(StartOf(node));
        offsets.push_back(element ? StartOf(element) : -1);
        offsets.push_back(element ? StartFrom(NextSkippingChildren(element)) : -1);
        comments.push_back(std::move(comment));
    }
    for (std::size_t i = 0; i < comments.size(); ++i) {
        wanted.emplace_back(offsets[3 * i], &comments[i].at);
        wanted.emplace_back(offsets[3 * i + 1], &comments[i].from);
        wanted.emplace_back(offsets[3 * i + 2], &comments[i].to);
    }
    std::sort(wanted.begin(), wanted.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [offset, position] : wanted)
        *position = s.lines.PositionAt(offset);
    return comments;
}

}  // namespace access
}  // namespace vantor
