// SPDX-License-Identifier: MIT
#include "platform/vantor/CXmdxElmReader.h"

#include "platform/vantor/CXmdxReaderPool.h"
#include "platform/vantor/IXmdxElementReader.h"

namespace vantor {
namespace access {

CXmdxElmReader::CXmdxElmReader(IXmdxElementReader* element) noexcept : m_element(element) {}

CXmdxElmReader::~CXmdxElmReader() = default;

CString CXmdxElmReader::GetTextAttr(const char* name, const CString& fallback) const {
    if (!m_element || !name)
        return fallback;
    const pugi::xml_attribute attribute = m_element->Node().attribute(name);
    if (!attribute)
        return fallback;
    // pugixml hands out UTF-8, which for a UTF-8 file is the file's bytes
    // unchecked: the lossless decoder keeps any invalid byte. A value that
    // repeats in the document is decoded once, and its text shared.
    return m_element->Pool()->Texts().Text(name, attribute.value());
}

IXmdxElementReader* CXmdxElmReader::Detach() noexcept {
    IXmdxElementReader* element = m_element;
    m_element = nullptr;
    return element;
}

IXmdxElementReader* CXmdxElmReader::Get() const noexcept {
    return m_element;
}

}  // namespace access
}  // namespace vantor
