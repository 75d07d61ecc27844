// SPDX-License-Identifier: MIT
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
#include <string>
#include <string_view>
#include <vector>

#include "platform/vantor/CXmdxDocumentReader.h"
#include "platform/vantor/SourceLines.h"

namespace vantor {
namespace access {

// An attribute of an element as the file spells it: its name (UTF-8, as the
// parser read it, valid while the document lives) and the offset of the
// name's first character (-1 when not known).
struct SourceAttribute {
    std::string_view name;
    std::ptrdiff_t offset;
};

// Text that stands among an element's children (character data or a CDATA
// section) and holds more than XML white space: the text without the white
// space around it (UTF-8, valid while the document lives), and where it
// stands (PositionOfText).
struct SourceText {
    std::string_view text;
    std::ptrdiff_t offset;  // of the node's first character; -1 when not known
    int lineEnds;           // line ends in the white space before the text
    int leadingColumns;     // characters after the last of them (or from offset on)
};

// A comment of the document whose text starts with a marker, and the extent
// of the element that follows it: from its start tag's "<" up to where the
// first node after it (and after all it holds) begins.
struct MarkedComment {
    std::string text;     // UTF-8, what follows the marker
    SourcePosition at;    // the comment's "<"
    SourcePosition from;  // the next element's "<"; 0:0 when no element follows
    SourcePosition to;    // 0:0 when nothing follows the element
    bool root = false;    // the next element is the document element
};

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
    // The offset PositionOf turns into a place; -1 for the empty element.
    std::ptrdiff_t OffsetOf(const IXmdxElementReader* element) const noexcept;
    // The attributes of element in the order the file gives them; none for
    // the empty element.
    std::vector<SourceAttribute> AttributesOf(const IXmdxElementReader* element) const;
    // The children of element that are text holding more than white space,
    // in document order. Comments and processing instructions are not kept
    // by the parser, and so never among them.
    std::vector<SourceText> TextsOf(const IXmdxElementReader* element) const;
    // Where the first character of text that is no white space stands.
    SourcePosition PositionOfText(const SourceText& text) const noexcept;
    int LineOf(const IXmdxElementReader* element) const noexcept {
        return PositionOf(element).line;
    }
    int LineOfOffset(std::ptrdiff_t offset) const noexcept { return PositionOfOffset(offset).line; }
    // The full position of the column-th character (code points) of line.
    SourcePosition PositionOfColumn(int line, int column) const noexcept;

    // The comments whose text starts with marker (ASCII) after blanks, in
    // document order. The document reader keeps no comments: a document
    // whose bytes hold the marker is parsed once more, with the same
    // encoding, keeping them; any other costs one search of its bytes.
    // Needs the source lines, like the positions; raises std::bad_alloc
    // when memory runs out.
    std::vector<MarkedComment> MarkedComments(std::string_view marker) const;

  private:
    const CXmdxDocumentReader& m_document;
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_DOCUMENT_DIAGNOSTICS_H
