// SPDX-License-Identifier: MIT
// vantor::access::CXmdxDocumentReader: parses one XMDX document and hands out
// readers of its elements.
//
// The document is parsed at construction. A document that fails to parse for
// any reason, or has no document element, is unreadable: its root then reads
// as an element with no attributes and no children, never as null, so a
// damaged file never yields part of its content. Out of memory while parsing
// raises std::bad_alloc.
//
// Every element reader handed out belongs to this object and stays valid
// until it is destroyed; wrappers and callers only borrow them.
//
// By default the reader takes the stream's bytes over, when the stream can
// hand them over, and parses them in place, so the file is held once. Only a
// reader built to keep the source lines leaves the stream's bytes as read and
// parses a copy of them; either way the document reads the same. What a tool
// asks beyond that (the parser's status, the encoding, lines and columns) is
// DocumentDiagnostics' (DocumentDiagnostics.h).
#ifndef QVZJQD2YS_VANTOR_CXMDX_DOCUMENT_READER_H
#define QVZJQD2YS_VANTOR_CXMDX_DOCUMENT_READER_H

#include <cstddef>
#include <memory>

#include "QvZjQd2YsRuleLib/XmdxStorage.h"
#include "platform/vantor/IRandomReadStream.h"

namespace vantor {
namespace access {

// The framework's handle of a document node.
struct XMDXNODE;

class CXmdxDocumentReader {
  public:
    // What the reader keeps beside the parsed document.
    enum class Keep {
        DocumentOnly,  // the parser owns and overwrites the file's bytes; no lines
        SourceLines,   // the file's bytes stay as read, for DocumentDiagnostics' positions
    };

    // Parses the stream's content at once (a null stream reads as an empty
    // one). With DocumentOnly a stream that hands its bytes over (TakeData)
    // is closed afterwards; any other stream must stay open while the reader
    // lives.
    explicit CXmdxDocumentReader(IRandomReadStream* stream, Keep keep = Keep::DocumentOnly);
    ~CXmdxDocumentReader();
    CXmdxDocumentReader(const CXmdxDocumentReader&) = delete;
    CXmdxDocumentReader& operator=(const CXmdxDocumentReader&) = delete;

    // The document element; never null (an empty element when unreadable).
    XMDXNODE* rootNode();
    // The element reader of node; never null (the empty element for null).
    IXmdxElementReader* readElement(XMDXNODE* node);

    // Parsed, with a document element.
    bool IsReadable() const noexcept;

  private:
    friend class DocumentDiagnostics;
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_CXMDX_DOCUMENT_READER_H
