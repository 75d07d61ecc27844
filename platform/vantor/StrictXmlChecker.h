// vantor::access::StrictXmlChecker: reads a document's bytes as a strict XML
// 1.0 parser does, to name what the document reader tolerates but XML
// forbids.
//
// The document reader accepts much that is not XML: a character reference to
// NUL (which cuts the value there), a second root element (whose content is
// never read), references to surrogates or to numbers past U+10FFFF, raw
// control characters, a stray "&" or "<" in a value, a repeated attribute,
// an undefined entity, a lone surrogate in UTF-16. Such a file still loads,
// with its values as that reader delivers them; this checker only names the
// first place where it stops being XML, so that an author can mend it. It
// names as well what a strict reading applies but the document reader
// skips with the document type declaration: a general entity declared
// there, or a default value for an attribute.
//
// The bytes are read in the encoding the document reader chose for them
// (CXmdxDocumentReader::EncodingName), not in the one the document
// declares: a file is judged as it is loaded, and the checker reports no
// file as broken that the loader reads in full, except for a true XML
// violation. The parser (expat) reads nothing beyond the bytes: no external
// entity, no DTD outside the document.
//
// Stateless; any thread may call it. Raises std::bad_alloc when memory runs
// out.
#ifndef QVZJQD2YS_VANTOR_STRICT_XML_CHECKER_H
#define QVZJQD2YS_VANTOR_STRICT_XML_CHECKER_H

#include <cstddef>
#include <string>

namespace vantor {
namespace access {

struct XmlViolation {
    int line = 0;             // 1-based line of the file; 0 when there is no violation
    int column = 0;           // 1-based, in characters, where expat stopped; 0 when not known
    std::string description;  // English, UTF-8; empty when there is no violation
    explicit operator bool() const noexcept { return line > 0; }
};

class StrictXmlChecker {
  public:
    // The first violation of XML 1.0 well-formedness in data, read in
    // encoding ("UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE" or
    // "ISO-8859-1"; any other name reads as UTF-8), or no violation. A line
    // ends at LF, CR LF or a lone CR, as the document reader counts them.
    static XmlViolation FirstViolation(const unsigned char* data, std::size_t size,
                                       const char* encoding);
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_STRICT_XML_CHECKER_H
