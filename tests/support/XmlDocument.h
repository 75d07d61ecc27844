// An XML document parsed from inline text through the framework's own
// reader, for tests that feed elements to LoadXmdx.
#ifndef QVZJQD2YS_TESTS_XML_DOCUMENT_H
#define QVZJQD2YS_TESTS_XML_DOCUMENT_H

#include <string_view>

#include "framework/Vantor.h"
#include "support/TempDir.h"

namespace qvtest {

class XmlDocument {
  public:
    explicit XmlDocument(std::string_view xml);
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    vantor::access::IXmdxElementReader* Root();
    // The index-th element child of the root (0-based); null when absent.
    vantor::access::IXmdxElementReader* Child(int index);

  private:
    TempDir m_dir;
    vantor::access::CFileDataReadStream m_stream;
    std::unique_ptr<vantor::access::CXmdxDocumentReader> m_document;
};

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_XML_DOCUMENT_H
