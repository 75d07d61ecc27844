#include "items/CCatalogRuleOneItem.h"

#include "framework/Vantor.h"

using vantor::access::CXmdxElmFind;
using vantor::access::CXmdxElmReader;
using vantor::commkit::DataConvert;

void CCatalogRuleOneItem::LoadXmdx(vantor::access::IXmdxElementReader* element) {
    const CString none;
    CXmdxElmReader reader(element);
    m_ysparent = reader.GetTextAttr("ysparent", none);
    m_yschild = reader.GetTextAttr("yschild", none);
    m_multichild = DataConvert::Text2Bool(reader.GetTextAttr("multichild", none));

    // Each bill-code element assigns all three values, so they always come
    // from one and the same element: the last.
    CXmdxElmFind children(reader);
    while (children.FindNext()) {
        CXmdxElmReader code(children->Detach());
        m_qdparent = code.GetTextAttr("qdparent", none);
        m_qdchild = code.GetTextAttr("qdchild", none);
        m_qdbm = code.GetTextAttr("qdbm", none);
    }
}

void CCatalogRuleOneItem::SaveXmdx(std::int32_t) {}
