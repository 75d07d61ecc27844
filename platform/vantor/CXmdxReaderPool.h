// SPDX-License-Identifier: MIT
// vantor::access::CXmdxReaderPool: owns the element readers of one document
// and the table of its decoded attribute texts.
//
// Readers are carved out of fixed-size chunks, so a document of a million
// elements costs a few hundred allocations instead of a million, and all of
// them go with the pool. Nothing is released before the pool is destroyed:
// callers may keep and re-wrap any reader for as long as the document lives.
#ifndef QVZJQD2YS_VANTOR_CXMDX_READER_POOL_H
#define QVZJQD2YS_VANTOR_CXMDX_READER_POOL_H

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/vantor/CXmdxTextTable.h"
#include "platform/vantor/IXmdxElementReader.h"

namespace vantor {
namespace access {

class CXmdxReaderPool {
  public:
    CXmdxReaderPool() = default;
    CXmdxReaderPool(const CXmdxReaderPool&) = delete;
    CXmdxReaderPool& operator=(const CXmdxReaderPool&) = delete;

    // A new reader of node, owned by the pool. Raises std::bad_alloc when the
    // pool cannot grow.
    IXmdxElementReader* Make(pugi::xml_node node);
    // The shared reader of the empty element.
    IXmdxElementReader* Empty() noexcept { return &m_empty; }
    // The attribute texts of the document, shared by all its readers.
    CXmdxTextTable& Texts() noexcept { return m_texts; }

  private:
    static constexpr std::size_t kChunkSize = 1024;

    std::vector<std::unique_ptr<IXmdxElementReader[]>> m_chunks;
    std::size_t m_usedInLastChunk = kChunkSize;  // a full last chunk: none yet
    IXmdxElementReader m_empty;
    CXmdxTextTable m_texts;
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_CXMDX_READER_POOL_H
