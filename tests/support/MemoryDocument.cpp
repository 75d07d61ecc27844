// SPDX-License-Identifier: MIT
#include "support/MemoryDocument.h"

namespace qvtest {

using vantor::access::CXmdxDocumentReader;
using vantor::access::CXmdxElmFind;
using vantor::access::CXmdxElmReader;
using vantor::access::IXmdxElementReader;

// The reader keeps working on m_stream's address, so the stream is declared, and therefore built,
// first and destroyed last.
MemoryDocument::MemoryDocument(std::string_view bytes, Keep keep)
    : m_stream(bytes), m_reader(std::make_unique<CXmdxDocumentReader>(&m_stream, keep)) {}

IXmdxElementReader* MemoryDocument::Root() {
    return m_reader->readElement(m_reader->rootNode());
}

IXmdxElementReader* MemoryDocument::Child(int index) {
    CXmdxElmReader root(Root());
    CXmdxElmFind children(root);
    // i advances once per child found, so index 1 returns at the second; a negative index matches
    // none and gives null.
    for (int i = 0; children.FindNext(); ++i) {
        if (i == index)
            return children->Detach();
    }
    return nullptr;
}

std::unique_ptr<CCatalogRulesManager> LoadRuleDocument(std::string_view bytes) {
    auto manager = std::make_unique<CCatalogRulesManager>();
    MemoryDocument document(bytes);
    manager->LoadXmdx(document.Root());
    return manager;
}

}  // namespace qvtest
