// SPDX-License-Identifier: MIT
#include "platform/vantor/CXmdxElmFind.h"

#include "platform/vantor/IXmdxElementReader.h"

namespace vantor {
namespace access {

CXmdxElmFind::CXmdxElmFind(CXmdxElmReader& parent) : m_parent(parent.Get()) {}

CXmdxElmFind::~CXmdxElmFind() = default;

bool CXmdxElmFind::FindNext() {
    // Tells the null before the first step from the null after the last, so a finished walk does
    // not restart.
    if (!m_started) {
        m_started = true;
        m_position = m_parent ? m_parent->FirstChildElement() : nullptr;
    } else if (m_position) {
        m_position = m_position->NextSiblingElement();
    }
    m_current.Reset(m_position);
    return m_position != nullptr;
}

CXmdxElmReader* CXmdxElmFind::operator->() noexcept {
    return &m_current;
}

}  // namespace access
}  // namespace vantor
