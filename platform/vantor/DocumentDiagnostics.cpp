#include "platform/vantor/DocumentDiagnostics.h"

#include "platform/vantor/CXmdxDocumentState.h"

namespace vantor {
namespace access {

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

SourcePosition DocumentDiagnostics::PositionOfOffset(std::ptrdiff_t offset) const noexcept {
    const CXmdxDocumentReader::State& s = *m_document.m_state;
    return s.keepsLines ? s.lines.PositionAt(offset) : SourcePosition{};
}

}  // namespace access
}  // namespace vantor
