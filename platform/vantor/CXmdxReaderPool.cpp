// SPDX-License-Identifier: MIT
#include "platform/vantor/CXmdxReaderPool.h"

namespace vantor {
namespace access {

IXmdxElementReader* CXmdxReaderPool::Make(pugi::xml_node node) {
    if (m_usedInLastChunk == kChunkSize) {
        // If the push throws, the new chunk is released with its temporary.
        m_chunks.push_back(std::make_unique<IXmdxElementReader[]>(kChunkSize));
        m_usedInLastChunk = 0;
    }
    IXmdxElementReader* reader = &m_chunks.back()[m_usedInLastChunk++];
    *reader = IXmdxElementReader(node, this);
    return reader;
}

}  // namespace access
}  // namespace vantor
