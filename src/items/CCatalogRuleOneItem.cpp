// SPDX-License-Identifier: MIT
#include "items/CCatalogRuleOneItem.h"

#include "framework/Vantor.h"
#include "load/LoadObserver.h"
#include "rules/RuleFileFormat.h"

using vantor::access::CXmdxElmFind;
using vantor::access::CXmdxElmReader;
using vantor::commkit::DataConvert;

void CCatalogRuleOneItem::LoadXmdx(vantor::access::IXmdxElementReader* element) {
    LoadXmdx(element, nullptr);
}

void CCatalogRuleOneItem::LoadXmdx(vantor::access::IXmdxElementReader* element,
                                   LoadObserver* observer) {
    const CString none;
    CXmdxElmReader reader(element);
    m_ysparent = reader.GetTextAttr(ruleformat::kYsParent, none);
    m_yschild = reader.GetTextAttr(ruleformat::kYsChild, none);
    m_multichild = DataConvert::Text2Bool(reader.GetTextAttr(ruleformat::kMultiChild, none));

    // Each bill-code element assigns all three values, so they always come
    // from one and the same element: the last. Without one all three stay
    // empty, and the item's key is rulekeys::RuleOneKeyWithoutBillCode().
    vantor::access::IXmdxElementReader* counted = nullptr;
    int codeElements = 0;
    CXmdxElmFind children(reader);
    while (children.FindNext()) {
        counted = children->Detach();
        ++codeElements;
        CXmdxElmReader code(counted);
        m_qdparent = code.GetTextAttr(ruleformat::kQdParent, none);
        m_qdchild = code.GetTextAttr(ruleformat::kQdChild, none);
        m_qdbm = code.GetTextAttr(ruleformat::kQdBm, none);
    }
    if (kLoadHooks && observer)
        observer->BillCodeCounted(element, counted, codeElements);
}

void CCatalogRuleOneItem::SaveXmdx(std::int32_t) {}
