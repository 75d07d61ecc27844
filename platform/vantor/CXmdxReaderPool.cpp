// SPDX-License-Identifier: MIT
#include "platform/vantor/CXmdxReaderPool.h"

#include <cstring>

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

pugi::xml_attribute CXmdxReaderPool::Attribute(const IXmdxElementReader& element,
                                               const char* name) noexcept {
    if (m_passElement != &element) {
        m_passElement = &element;
        m_passNext = element.Node().first_attribute();
        m_passFound = 0;
    }
    if (m_passFound != kOutOfOrder && m_passFound < kPassNames && m_passNext &&
        std::strcmp(m_passNext.name(), name) == 0) {
        bool before = false;
        for (int i = 0; i < m_passFound && !before; ++i)
            before = std::strcmp(m_passNames[i], name) == 0;
        if (!before) {
            const pugi::xml_attribute found = m_passNext;
            m_passNames[m_passFound++] = found.name();
            m_passNext = found.next_attribute();
            return found;
        }
    }
    m_passFound = kOutOfOrder;
    return element.Node().attribute(name);
}

}  // namespace access
}  // namespace vantor
