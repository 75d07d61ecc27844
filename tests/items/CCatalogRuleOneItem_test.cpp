// SPDX-License-Identifier: MIT
#include "items/CCatalogRuleOneItem.h"

#include <gtest/gtest.h>

#include "support/MemoryDocument.h"
#include "support/RuleDocument.h"

namespace {

// Rows are filled by position: three bill-side texts, two budget-side names, then the flag, all as
// expected after the load.
struct RuleOneCase {
    const char* what;
    const char* element;  // one item element
    const wchar_t* qdparent;
    const wchar_t* qdchild;
    const wchar_t* qdbm;
    const wchar_t* ysparent;
    const wchar_t* yschild;
    bool multichild;
};

// The last child element alone decides the bill-side values. With B1 followed by B2, the second
// child has no qdparent or qdchild, so P1 and C1 give way to empty texts and the code is B2.
const RuleOneCase kRuleOneCases[] = {
    {"no attributes, no children", "<item/>", L"", L"", L"", L"", L"", false},
    {"budget side from the item element, bill side from its bill-code element",
     R"(<item ysparent="主变压器系统" yschild="主变压器" multichild="1">
          <qd qdparent="变压器安装" qdchild="油浸式变压器" qdbm="BA1101"/></item>)",
     L"变压器安装", L"油浸式变压器", L"BA1101", L"主变压器系统", L"主变压器", true},
    {"the last bill-code element sets all three values, even those it lacks",
     R"(<item><qd qdparent="P1" qdchild="C1" qdbm="B1"/><qd qdbm="B2"/></item>)", L"", L"", L"B2",
     L"", L"", false},
    {"bill-side attributes of the item element itself are not read",
     R"(<item qdparent="P" qdchild="C" qdbm="B"/>)", L"", L"", L"", L"", L"", false},
    {"a bill-code element's own budget-side names and children are not read",
     R"(<item ysparent="Y"><qd ysparent="other" yschild="other" multichild="1" qdbm="B">
          <qd qdbm="nested"/></qd></item>)",
     L"", L"", L"B", L"Y", L"", false},
    {"texts are kept as read: spaces, ';' and decoded entities",
     R"(<item ysparent=" A;B " yschild="&lt;x&gt;"><qd qdbm=" BT 01 "/></item>)", L"", L"",
     L" BT 01 ", L" A;B ", L"<x>", false},
    {"element names are not examined", R"(<anything><whatever qdbm="B"/></anything>)", L"", L"",
     L"B", L"", L"", false},
};

TEST(CCatalogRuleOneItem, LoadsItsFieldsFromOneItemElement) {
    for (const RuleOneCase& c : kRuleOneCases) {
        SCOPED_TRACE(c.what);
        qvtest::MemoryDocument doc(qvtest::RuleDocument().OneLine().Raw(c.element).Utf8());
        CCatalogRuleOneItem item;
        item.LoadXmdx(doc.Child(0));
        EXPECT_EQ(item.GetQdParent(), c.qdparent);
        EXPECT_EQ(item.GetQdChild(), c.qdchild);
        EXPECT_EQ(item.GetQdCode(), c.qdbm);
        const QvBillGs2QdRuleLib::YsNamePair names = item.GetYsNamePair();
        EXPECT_EQ(names.parent, c.ysparent);
        EXPECT_EQ(names.child, c.yschild);
        EXPECT_EQ(item.IsMultiChild(), c.multichild);
    }
}

// The second element lacks all three attributes, so an A or B still present would mean that a
// missing attribute was skipped instead of assigned.
TEST(CCatalogRuleOneItem, EveryReadAssignsEvenWhenTheAttributeIsMissing) {
    qvtest::MemoryDocument doc(
        R"(<r><item ysparent="A" yschild="B" multichild="yes"/><item/></r>)");
    CCatalogRuleOneItem item;
    item.LoadXmdx(doc.Child(0));
    item.LoadXmdx(doc.Child(1));
    EXPECT_EQ(item.GetYsNamePair().parent, L"");
    EXPECT_EQ(item.GetYsNamePair().child, L"");
    EXPECT_FALSE(item.IsMultiChild());
}

// The texts are taken first, then the item is loaded again and destroyed; neither step may change
// them.
TEST(CCatalogRuleOneItem, TextsFromGettersOutliveTheItem) {
    qvtest::MemoryDocument doc(R"(<r><item ysparent="A"><qd qdbm="B"/></item><item/></r>)");
    auto item = std::make_unique<CCatalogRuleOneItem>();
    item->LoadXmdx(doc.Child(0));
    const CString code = item->GetQdCode();
    const CString parent = item->GetYsNamePair().parent;
    item->LoadXmdx(doc.Child(1));
    EXPECT_EQ(item->GetYsNamePair().parent, L"");
    item.reset();
    EXPECT_EQ(code, L"B");
    EXPECT_EQ(parent, L"A");
}

// Null counts as an element with neither attributes nor children, giving the same empty texts as a
// bare item element.
TEST(CCatalogRuleOneItem, NullElementReadsAsEmpty) {
    CCatalogRuleOneItem item;
    item.LoadXmdx(nullptr);
    EXPECT_EQ(item.GetQdCode(), L"");
    EXPECT_EQ(item.GetYsNamePair().parent, L"");
}

}  // namespace
