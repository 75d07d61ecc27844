// vantor::access::DocumentDiagnostics: what a tool tells about a parsed
// document beyond what the loader reads from it: the parser's status and
// description, the encoding it detected, and where elements and offsets
// stand in the file (line and column). The library itself never asks.
//
// Borrows the document reader, which must outlive it. Positions are known
// only for a reader that keeps the source lines (Keep::SourceLines); for any
// other they are 0:0. One thread at a time, like the reader.
#ifndef QVZJQD2YS_VANTOR_DOCUMENT_DIAGNOSTICS_H
#define QVZJQD2YS_VANTOR_DOCUMENT_DIAGNOSTICS_H

#include <cstddef>

#include "platform/vantor/CXmdxDocumentReader.h"
#include "platform/vantor/SourceLines.h"

namespace vantor {
namespace access {

class DocumentDiagnostics {
  public:
    explicit DocumentDiagnostics(const CXmdxDocumentReader& document) noexcept
        : m_document(document) {}

    // Offsets count bytes of the parser's UTF-8 view of the document, which
    // for a UTF-8 file are the file's own bytes.
    int ParseStatus() const noexcept;               // pugixml's xml_parse_status
    const char* ParseDescription() const noexcept;  // pugixml's description
    // Whether the parse stopped at an end tag that does not close the open
    // element (a strict parser then names both tags).
    bool EndTagMismatch() const noexcept;
    std::ptrdiff_t ParseErrorOffset() const noexcept;  // offset of a parse error, or -1
    // The encoding the document was read in, detected from its first bytes
    // and a Latin-1 declaration: "UTF-8", "UTF-16LE", "UTF-16BE",
    // "UTF-32LE", "UTF-32BE" or "ISO-8859-1".
    const char* EncodingName() const noexcept;

    // Where an element's start tag begins in the file (its "<"), or where an
    // offset falls:
    // 1-based line and column (SourcePosition). 0:0 for the empty element
    // and a negative offset; the end of the last line for an offset past the
    // end. A line ends at LF, CR LF or a lone CR, in whatever encoding the
    // file is written.
    SourcePosition PositionOf(const IXmdxElementReader* element) const noexcept;
    SourcePosition PositionOfOffset(std::ptrdiff_t offset) const noexcept;
    int LineOf(const IXmdxElementReader* element) const noexcept {
        return PositionOf(element).line;
    }
    int LineOfOffset(std::ptrdiff_t offset) const noexcept { return PositionOfOffset(offset).line; }

  private:
    const CXmdxDocumentReader& m_document;
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_DOCUMENT_DIAGNOSTICS_H
