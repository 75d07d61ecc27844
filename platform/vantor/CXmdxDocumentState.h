// SPDX-License-Identifier: MIT
// What a CXmdxDocumentReader holds, shared by the reader and by
// DocumentDiagnostics; nothing else includes it.
#ifndef QVZJQD2YS_VANTOR_CXMDX_DOCUMENT_STATE_H
#define QVZJQD2YS_VANTOR_CXMDX_DOCUMENT_STATE_H

#include <cstddef>
#include <memory>

#include <pugixml.hpp>

#include "platform/vantor/CXmdxDocumentReader.h"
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

// Members are destroyed in reverse order: the pool, whose readers name nodes
// of the document, goes first, and the bytes the document was parsed in
// last.
struct CXmdxDocumentReader::State {
    std::unique_ptr<unsigned char[]> bytes;  // taken from the stream, parsed in place
    std::size_t byteCount = 0;
    SourceLines lines{nullptr, 0, pugi::encoding_utf8};  // empty unless the lines are kept
    bool keepsLines = false;
    pugi::xml_document document;
    pugi::xml_parse_result result;
    bool readable = false;
    XMDXNODE root;
    CXmdxReaderPool pool;
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_CXMDX_DOCUMENT_STATE_H
