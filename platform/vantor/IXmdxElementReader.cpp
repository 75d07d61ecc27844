// SPDX-License-Identifier: MIT
#include "platform/vantor/IXmdxElementReader.h"

#include "platform/vantor/CXmdxReaderPool.h"

namespace vantor {
namespace access {

namespace {

pugi::xml_node FirstElementFrom(pugi::xml_node node) noexcept {
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

}  // namespace

IXmdxElementReader* IXmdxElementReader::FirstChildElement() const {
    const pugi::xml_node child = FirstElementFrom(m_node.first_child());
    // The empty element has no child, so its null pool is never used.
    return child ? m_pool->Make(child) : nullptr;
}

IXmdxElementReader* IXmdxElementReader::NextSiblingElement() const {
    const pugi::xml_node sibling = FirstElementFrom(m_node.next_sibling());
    return sibling ? m_pool->Make(sibling) : nullptr;
}

}  // namespace access
}  // namespace vantor
