// SPDX-License-Identifier: MIT
// A document parsed from bytes held in memory: the framework's memory
// stream hands them to its document reader as the file stream hands over
// what it read, so a test reads a document exactly as a rule file is read,
// with no temporary file. The bytes are copied; the document owns them.
#ifndef QVZJQD2YS_TESTS_MEMORY_DOCUMENT_H
#define QVZJQD2YS_TESTS_MEMORY_DOCUMENT_H

#include <memory>
#include <string_view>

#include "framework/Vantor.h"
#include "platform/vantor/CMemoryReadStream.h"
#include "rules/CCatalogRulesManager.h"

namespace qvtest {

class MemoryDocument {
  public:
    using Keep = vantor::access::CXmdxDocumentReader::Keep;

    explicit MemoryDocument(std::string_view bytes, Keep keep = Keep::DocumentOnly);
    MemoryDocument(const MemoryDocument&) = delete;
    MemoryDocument& operator=(const MemoryDocument&) = delete;

    vantor::access::CXmdxDocumentReader& Reader() noexcept { return *m_reader; }
    // Readers of the document's pool, valid while the document lives.
    vantor::access::IXmdxElementReader* Root();
    // The index-th element child of the root (0-based); null when absent.
    vantor::access::IXmdxElementReader* Child(int index);

  private:
    vantor::access::CMemoryReadStream m_stream;
    std::unique_ptr<vantor::access::CXmdxDocumentReader> m_reader;
};

// A fresh manager loaded from bytes as OpenRuleFile loads a file's content.
std::unique_ptr<CCatalogRulesManager> LoadRuleDocument(std::string_view bytes);

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_MEMORY_DOCUMENT_H
