/*
 * Loads a rule item from one element's attributes; all three texts are replaced, so a repeated
 * load leaves nothing old behind.
 */
#include "items/CCatalogRuleTwoItem.h"

#include "framework/Vantor.h"

using vantor::access::CXmdxElmReader;

void CCatalogRuleTwoItem::LoadXmdx(vantor::access::IXmdxElementReader* element) {
    const CString none;
    CXmdxElmReader reader(element);
    m_ysparent = reader.GetTextAttr("ysparent", none);
    m_yschild = reader.GetTextAttr("yschild", none);
    m_qdbm = reader.GetTextAttr("qdbm", none);
}

void CCatalogRuleTwoItem::SaveXmdx(std::int32_t) {}
