// SPDX-License-Identifier: MIT
#include "items/CCatalogRuleTwoItem.h"

#include "framework/Vantor.h"
#include "rules/RuleFileFormat.h"

using vantor::access::CXmdxElmReader;

void CCatalogRuleTwoItem::LoadXmdx(vantor::access::IXmdxElementReader* element) {
    const CString none;
    CXmdxElmReader reader(element);
    m_ysparent = reader.GetTextAttr(ruleformat::kYsParent, none);
    m_yschild = reader.GetTextAttr(ruleformat::kYsChild, none);
    m_qdbm = reader.GetTextAttr(ruleformat::kQdBm, none);
}

void CCatalogRuleTwoItem::SaveXmdx(std::int32_t) {}
