// SPDX-License-Identifier: MIT
#include "platform/vantor/CXmdxDocumentReader.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include <pugixml.hpp>

#include "platform/vantor/CXmdxDocumentState.h"

namespace vantor {
namespace access {

namespace {

// Default options and automatic encoding detection, in place in both ways:
// pugixml overwrites the bytes of a UTF-8 document, and converts a document
// in another encoding into a buffer of its own. Its parse in place and its
// parse of a copy it makes do not agree on every malformed document (a
// zero byte inside the last end tag ends the one and fails the other), so
// a reader that keeps the source lines parses in place too, on a copy of
// its own, and reads every document as a load does.
pugi::xml_parse_result Parse(IRandomReadStream* stream, CXmdxDocumentReader::Keep keep,
                             std::unique_ptr<unsigned char[]>& bytes, std::size_t& size,
                             pugi::xml_document& document) {
    if (stream && keep == CXmdxDocumentReader::Keep::DocumentOnly) {
        bytes = stream->TakeData(size);
        if (bytes)
            return document.load_buffer_inplace(bytes.get(), size);
    }
    const void* data = stream ? stream->Data() : nullptr;
    if (data && keep == CXmdxDocumentReader::Keep::SourceLines) {
        size = stream->Size();
        bytes = std::make_unique<unsigned char[]>(size);
        std::memcpy(bytes.get(), data, size);
        return document.load_buffer_inplace(bytes.get(), size);
    }
    return document.load_buffer(data, data ? stream->Size() : 0);
}

// Whether the document's text lies in bytes: pugixml parses a UTF-8 (or
// plain ASCII) document in them, and converts any other into a buffer of
// its own, leaving them unused.
bool ParsedIn(const unsigned char* bytes, std::size_t size, const pugi::xml_document& document) {
    const auto at = reinterpret_cast<std::uintptr_t>(document.document_element().name());
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes);
    return at >= begin && at - begin < size;
}

}  // namespace

CXmdxDocumentReader::CXmdxDocumentReader(IRandomReadStream* stream, Keep keep)
    : m_state(std::make_unique<State>()) {
    State& s = *m_state;
    s.result = Parse(stream, keep, s.bytes, s.byteCount, s.document);
    if (s.result.status == pugi::status_out_of_memory)
        throw std::bad_alloc();
    if (keep == Keep::SourceLines) {
        const void* data = stream ? stream->Data() : nullptr;
        s.lines = SourceLines(static_cast<const unsigned char*>(data), data ? stream->Size() : 0,
                              s.result.encoding);
        s.keepsLines = true;
    }

    s.readable = s.result && s.document.document_element();
    if (s.readable) {
        s.root.node = s.document.document_element();
        if (s.bytes && !ParsedIn(s.bytes.get(), s.byteCount, s.document))
            s.bytes.reset();
    } else {
        // Whatever was built before the error goes now: none of it is read.
        s.document.reset();
        s.bytes.reset();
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

}  // namespace access
}  // namespace vantor
