#include "platform/vantor/CXmdxDocumentReader.h"

#include <new>

#include <pugixml.hpp>

#include "platform/vantor/CXmdxReaderPool.h"
#include "platform/vantor/IXmdxElementReader.h"
#include "platform/vantor/SourceLines.h"

namespace vantor {
namespace access {

// The only node handle handed out is the document element's; it is null for
// an unreadable document.
struct XMDXNODE {
    pugi::xml_node node;
};

struct CXmdxDocumentReader::State {
    State(const unsigned char* data, std::size_t size) : lines(data, size, pugi::encoding_utf8) {}

    pugi::xml_document document;
    pugi::xml_parse_result result;
    bool readable = false;
    XMDXNODE root;
    CXmdxReaderPool pool;
    SourceLines lines;
};

CXmdxDocumentReader::CXmdxDocumentReader(IRandomReadStream* stream) {
    const void* data = stream ? stream->Data() : nullptr;
    const std::size_t size = data ? stream->Size() : 0;
    m_state = std::make_unique<State>(static_cast<const unsigned char*>(data), size);
    State& s = *m_state;

    // Default options and automatic encoding detection; pugixml parses a copy
    // of the bytes, so the stream's content stays as it was read.
    s.result = s.document.load_buffer(data, size);
    if (s.result.status == pugi::status_out_of_memory)
        throw std::bad_alloc();
    s.lines = SourceLines(static_cast<const unsigned char*>(data), size, s.result.encoding);

    s.readable = s.result && s.document.document_element();
    if (s.readable) {
        s.root.node = s.document.document_element();
    } else {
        // Whatever was built before the error goes now: none of it is read.
        s.document.reset();
    }
}

CXmdxDocumentReader::~CXmdxDocumentReader() = default;

XMDXNODE* CXmdxDocumentReader::rootNode() {
    return &m_state->root;
}

IXmdxElementReader* CXmdxDocumentReader::readElement(XMDXNODE* node) {
    if (!node || !node->node)
        return m_state->pool.Empty();
    return m_state->pool.Make(node->node);
}

bool CXmdxDocumentReader::IsReadable() const noexcept {
    return m_state->readable;
}

int CXmdxDocumentReader::ParseStatus() const noexcept {
    return static_cast<int>(m_state->result.status);
}

const char* CXmdxDocumentReader::ParseDescription() const noexcept {
    return m_state->result.description();
}

std::ptrdiff_t CXmdxDocumentReader::ParseErrorOffset() const noexcept {
    return m_state->result ? -1 : m_state->result.offset;
}

int CXmdxDocumentReader::LineOf(const IXmdxElementReader* element) const noexcept {
    if (!element || !element->Node())
        return 0;
    return LineOfOffset(element->Node().offset_debug());
}

int CXmdxDocumentReader::LineOfOffset(std::ptrdiff_t offset) const noexcept {
    return m_state->lines.LineAt(offset);
}

}  // namespace access
}  // namespace vantor
