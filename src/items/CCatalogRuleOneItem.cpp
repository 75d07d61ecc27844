#include "items/CCatalogRuleOneItem.h"

#include "framework/Vantor.h"
#include "load/LoadObserver.h"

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
    m_ysparent = reader.GetTextAttr("ysparent", none);
    m_yschild = reader.GetTextAttr("yschild", none);
    m_multichild = DataConvert::Text2Bool(reader.GetTextAttr("multichild", none));

    // Each bill-code element assigns all three values, so they always come
    // from one and the same element: the last.
    vantor::access::IXmdxElementReader* counted = nullptr;
    int codeElements = 0;
    CXmdxElmFind children(reader);
    while (children.FindNext()) {
        counted = children->Detach();
        ++codeElements;
        CXmdxElmReader code(counted);
        m_qdparent = code.GetTextAttr("qdparent", none);
        m_qdchild = code.GetTextAttr("qdchild", none);
        m_qdbm = code.GetTextAttr("qdbm", none);
    }
    if (kLoadHooks && observer)
        observer->BillCodeCounted(element, counted, codeElements);
}

void CCatalogRuleOneItem::SaveXmdx(std::int32_t) {}
