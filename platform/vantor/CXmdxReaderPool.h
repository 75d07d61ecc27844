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

    // The first attribute of element's node named name (null when none), as
    // pugixml's attribute(name) finds it. Names asked for in the order the
    // element holds them are found in one pass over its attributes: each
    // is compared with the attribute after the one found last, and taken
    // there when no attribute before it, each found the same way, has that
    // name. Any other question is answered by the search from the first
    // attribute, and so is every later one about the same element.
    pugi::xml_attribute Attribute(const IXmdxElementReader& element, const char* name) noexcept;

  private:
    static constexpr std::size_t kChunkSize = 1024;

    std::vector<std::unique_ptr<IXmdxElementReader[]>> m_chunks;
    std::size_t m_usedInLastChunk = kChunkSize;  // a full last chunk: none yet
    IXmdxElementReader m_empty;
    CXmdxTextTable m_texts;
    // Where the one pass over the attributes of the element asked last
    // stands: the names found so far (those of its first attributes, in
    // order), or kOutOfOrder, and the attribute after them.
    static constexpr int kPassNames = 8;
    static constexpr int kOutOfOrder = -1;
    const IXmdxElementReader* m_passElement = nullptr;
    pugi::xml_attribute m_passNext;
    const char* m_passNames[kPassNames] = {};
    int m_passFound = kOutOfOrder;
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_CXMDX_READER_POOL_H
