// SPDX-License-Identifier: MIT
// vantor::access::IXmdxElementReader: the framework's reader of one element.
//
// Internal to the framework: the system's code only passes pointers to it
// around. A reader names one pugixml element, or nothing (the empty element,
// which has no attributes and no children), and never changes after it is
// made. Readers are made by a CXmdxReaderPool, which owns them.
#ifndef QVZJQD2YS_VANTOR_IXMDX_ELEMENT_READER_H
#define QVZJQD2YS_VANTOR_IXMDX_ELEMENT_READER_H

#include <pugixml.hpp>

namespace vantor {
namespace access {

class CXmdxReaderPool;

class IXmdxElementReader final {
  public:
    // The empty element.
    IXmdxElementReader() noexcept = default;
    IXmdxElementReader(pugi::xml_node node, CXmdxReaderPool* pool) noexcept
        : m_node(node), m_pool(pool) {}

    // Null for the empty element.
    pugi::xml_node Node() const noexcept { return m_node; }
    // The pool that made this reader; null for the empty element.
    CXmdxReaderPool* Pool() const noexcept { return m_pool; }

    // Readers of the first element child and of the next element sibling,
    // made by the same pool; null when there is none. Raise std::bad_alloc
    // when the pool cannot grow.
    IXmdxElementReader* FirstChildElement() const;
    IXmdxElementReader* NextSiblingElement() const;

  private:
    pugi::xml_node m_node;
    CXmdxReaderPool* m_pool = nullptr;  // null only for the empty element
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_IXMDX_ELEMENT_READER_H
