// SPDX-License-Identifier: MIT
// vantor::access::StrictXmlChecker: reads a document's bytes as a strict XML
// 1.0 parser does (fifth edition), to name what the document reader
// tolerates but XML forbids, and what XML applies but the reader ignores.
//
// The document reader accepts much that is not XML: a character reference to
// NUL (which cuts the value there), a second root element (whose content is
// never read), references to surrogates or to numbers past U+10FFFF, raw
// control characters, a stray "&" or "<" in a value, a repeated attribute,
// an undefined entity, a lone surrogate in UTF-16. Such a file still loads,
// with its values as that reader delivers them; this checker names the
// first place where it stops being XML, so that an author can mend it.
//
// It names as well, in a document that may be well-formed, each declaration
// of the document type declaration that a strict reading applies but the
// document reader skips with it: a general entity (each reference to it
// reads as its own text, "&name;"), a default value for an attribute (an
// element without the attribute reads without it), and a reference to an
// entity that only a part of the document type nothing reads could declare.
//
// The bytes are read in the encoding the document reader chose for them
// (CXmdxDocumentReader::EncodingName), not in the one the document
// declares: a file is judged as it is loaded. The parser (libxml2) reads
// nothing beyond the bytes: no network, no external entity, no DTD outside
// the document; and it takes documents as large and as deep as the document
// reader does (no 256-level or 10 MB text limits).
//
// Stateless; any thread may call it. Raises std::bad_alloc when memory runs
// out.
#ifndef QVZJQD2YS_VANTOR_STRICT_XML_CHECKER_H
#define QVZJQD2YS_VANTOR_STRICT_XML_CHECKER_H

#include <cstddef>
#include <string>
#include <vector>

namespace vantor {
namespace access {

struct XmlFinding {
    int line = 0;             // 1-based line of the file; 0 when there is no finding
    int column = 0;           // 1-based, in characters, where the parser stood; 0 when not known
    std::string description;  // English, UTF-8, one line; empty when there is no finding
    explicit operator bool() const noexcept { return line > 0; }
};

struct StrictXmlReport {
    XmlFinding violation;  // the first violation of well-formedness, if any
    // Declarations the document reader ignores, in document order, up to
    // the violation.
    std::vector<XmlFinding> ignoredDeclarations;
};

class StrictXmlInput;

class StrictXmlChecker {
  public:
    // data read in encoding ("UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE",
    // "UTF-32BE" or "ISO-8859-1"; any other name reads as UTF-8). A line
    // ends at LF, CR LF or a lone CR, as the document reader counts them.
    static StrictXmlReport Check(const unsigned char* data, std::size_t size, const char* encoding);
    // Check's answer, always through the parser (Check spares a plain
    // well-formed document the parse: IsPlainWellFormed), to show that the
    // two agree.
    static StrictXmlReport Parse(const unsigned char* data, std::size_t size, const char* encoding);

  private:
    static StrictXmlReport ParseInput(const StrictXmlInput& input, const char* encoding);
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_STRICT_XML_CHECKER_H
