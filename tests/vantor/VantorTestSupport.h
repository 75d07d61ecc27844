// SPDX-License-Identifier: MIT
// Shared helpers of the framework stand-in's tests.
#ifndef QVZJQD2YS_TESTS_VANTOR_TEST_SUPPORT_H
#define QVZJQD2YS_TESTS_VANTOR_TEST_SUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include "framework/Vantor.h"
#include "platform/classlib/Utf8.h"

namespace qvtest {

inline std::wstring W(const CString& text) {
    return std::wstring(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

// A fixture file of tests/vantor/data.
inline CString DataPath(const char* name) {
    return classlib::FromUtf8(std::string(QV_TEST_DATA_DIR) + "/" + name);
}

// A file read through the stream and parsed by the document reader, by
// default as the library reads a rule file.
class OpenedDocument {
  public:
    using Keep = vantor::access::CXmdxDocumentReader::Keep;

    explicit OpenedDocument(const CString& path, Keep keep = Keep::DocumentOnly) {
        m_opened = m_stream.OpenFile(path) != 0;
        m_reader = std::make_unique<vantor::access::CXmdxDocumentReader>(&m_stream, keep);
    }
    bool Opened() const noexcept { return m_opened; }
    vantor::access::CXmdxDocumentReader& Reader() noexcept { return *m_reader; }
    vantor::access::IXmdxElementReader* Root() {
        return m_reader->readElement(m_reader->rootNode());
    }

  private:
    vantor::access::CFileDataReadStream m_stream;
    std::unique_ptr<vantor::access::CXmdxDocumentReader> m_reader;
    bool m_opened = false;
};

// Attribute name of each element child of element, in walk order ("-" for
// a child without it).
inline std::vector<std::wstring> ChildValues(vantor::access::IXmdxElementReader* element,
                                             const char* name) {
    vantor::access::CXmdxElmReader parent(element);
    vantor::access::CXmdxElmFind children(parent);
    std::vector<std::wstring> values;
    while (children.FindNext())
        values.push_back(W(children->GetTextAttr(name, L"-")));
    return values;
}

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_VANTOR_TEST_SUPPORT_H
