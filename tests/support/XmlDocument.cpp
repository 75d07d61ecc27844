/*
 * Writes the text to a temporary file, opens that as a stream and parses it, so elements come
 * through the file reader.
 */
#include "support/XmlDocument.h"

namespace qvtest {

using vantor::access::CXmdxElmFind;
using vantor::access::CXmdxElmReader;
using vantor::access::IXmdxElementReader;

XmlDocument::XmlDocument(std::string_view xml) {
    const CString path = m_dir.Write("document.xml", xml);
    m_stream.OpenFile(path);
    m_document = std::make_unique<vantor::access::CXmdxDocumentReader>(&m_stream);
}

IXmdxElementReader* XmlDocument::Root() {
    return m_document->readElement(m_document->rootNode());
}

// Child(1) passes child 0 and detaches on the second FindNext; a negative index matches no step
// and ends in null.
IXmdxElementReader* XmlDocument::Child(int index) {
    CXmdxElmReader root(Root());
    CXmdxElmFind children(root);
    for (int i = 0; children.FindNext(); ++i) {
        if (i == index)
            return children->Detach();
    }
    return nullptr;
}

}  // namespace qvtest
