// SPDX-License-Identifier: MIT
#include "items/CCatalogRuleTwoItem.h"

#include <gtest/gtest.h>

#include "support/MemoryDocument.h"
#include "support/RuleDocument.h"

namespace {

struct RuleTwoCase {
    const char* what;
    const char* element;
    const wchar_t* ysparent;
    const wchar_t* yschild;
    const wchar_t* qdbm;
};

const RuleTwoCase kRuleTwoCases[] = {
    {"no attributes", "<item/>", L"", L"", L""},
    {"a code list is kept as one text, spaces after commas included",
     R"(<item ysparent="站区道路" yschild="混凝土道路" qdbm="BT1101, BT1102,,BT1103，BT1104"/>)",
     L"站区道路", L"混凝土道路", L"BT1101, BT1102,,BT1103，BT1104"},
    {"children change nothing, whatever they carry",
     R"(<item ysparent="A"><item ysparent="X" yschild="Y" qdbm="Z"/><qd qdbm="W"/></item>)", L"A",
     L"", L""},
};

TEST(CCatalogRuleTwoItem, LoadsOnlyTheItemElementsOwnAttributes) {
    // The first row expects empty texts for absent attributes. The last row sets only ysparent on
    // the outer element, so an X, Y, Z or W in an answer would have come from a child.
    for (const RuleTwoCase& c : kRuleTwoCases) {
        SCOPED_TRACE(c.what);
        qvtest::MemoryDocument doc(qvtest::RuleDocument().OneLine().Raw(c.element).Utf8());
        CCatalogRuleTwoItem item;
        item.LoadXmdx(doc.Child(0));
        EXPECT_EQ(item.GetYsParent(), c.ysparent);
        EXPECT_EQ(item.GetYsChild(), c.yschild);
        EXPECT_EQ(item.GetQdCode(), c.qdbm);
        EXPECT_EQ(item.GetYsNamePair().parent, c.ysparent);
        EXPECT_EQ(item.GetYsNamePair().child, c.yschild);
    }
}

TEST(CCatalogRuleTwoItem, CopyFilledThroughSettersAnswersLikeTheLoadedItem) {
    qvtest::MemoryDocument doc(R"(<r><item ysparent="P" yschild="C" qdbm="B1,B2"/></r>)");
    CCatalogRuleTwoItem loaded;
    loaded.LoadXmdx(doc.Child(0));
    CCatalogRuleTwoItem copy;
    copy.SetYsParent(loaded.GetYsParent());
    copy.SetYsChild(loaded.GetYsChild());
    copy.SetQdCode(loaded.GetQdCode());
    EXPECT_EQ(copy.GetYsParent(), loaded.GetYsParent());
    EXPECT_EQ(copy.GetYsChild(), loaded.GetYsChild());
    EXPECT_EQ(copy.GetQdCode(), loaded.GetQdCode());
    EXPECT_EQ(copy.GetYsNamePair().parent, loaded.GetYsNamePair().parent);
    EXPECT_EQ(copy.GetYsNamePair().child, loaded.GetYsNamePair().child);
}

TEST(CCatalogRuleTwoItem, SetterDoesNotReachTextsHandedOutBefore) {
    CCatalogRuleTwoItem item;
    item.SetQdCode(L"B1");
    // The text is held as a CString value, not a reference, so it has to stay "B1" when the item's
    // own text becomes empty.
    const CString before = item.GetQdCode();
    item.SetQdCode(L"");
    EXPECT_EQ(before, L"B1");
    EXPECT_EQ(item.GetQdCode(), L"");
}

}  // namespace
