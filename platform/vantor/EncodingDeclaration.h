// SPDX-License-Identifier: MIT
// vantor::access::EncodingDeclaration: whether a document's XML declaration
// names the encoding the document reader reads the document in.
//
// The reader takes the encoding from the first bytes: a byte-order mark, or
// else a "<" in UTF-16 or UTF-32; failing both, from a declaration at the
// very start of the file that names ISO-8859-1 or latin1 (in any case); and
// failing that, UTF-8. Any other name a declaration gives is not read: a
// file that declares one is read all the same, in that encoding, which an
// author who trusts the declaration does not expect.
//
// Stateless; any thread may call it. Raises std::bad_alloc when memory runs
// out.
#ifndef QVZJQD2YS_VANTOR_ENCODING_DECLARATION_H
#define QVZJQD2YS_VANTOR_ENCODING_DECLARATION_H

#include <cstddef>

#include "platform/vantor/StrictXmlChecker.h"

namespace vantor {
namespace access {

class EncodingDeclaration {
  public:
    // For data read in encoding (a name CXmdxDocumentReader's diagnostics
    // give: "UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE",
    // "ISO-8859-1"): a finding at the declared name when the XML declaration
    // names another encoding (an unknown name, or one that disagrees with
    // the byte-order mark or the bytes), saying how the file is read
    // instead; no finding when it agrees, or declares none. A declaration
    // of US-ASCII agrees with UTF-8 as long as every byte is ASCII.
    static XmlFinding Mismatch(const unsigned char* data, std::size_t size, const char* encoding);
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_ENCODING_DECLARATION_H
