// SPDX-License-Identifier: MIT
#include "platform/vantor/CXmdxElmFind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VantorTestSupport.h"
#include "support/MemoryDocument.h"

namespace {

using qvtest::ChildValues;
using qvtest::DataPath;
using qvtest::OpenedDocument;
using qvtest::W;
using vantor::access::CXmdxElmFind;
using vantor::access::CXmdxElmReader;
using vantor::access::IXmdxElementReader;

using Values = std::vector<std::wstring>;

TEST(CXmdxElmFind, WalksElementChildrenInDocumentOrderOnly) {
    OpenedDocument doc(DataPath("comments_and_text.xml"));
    EXPECT_EQ(ChildValues(doc.Root(), "n"), (Values{L"1", L"2", L"3"}));
}

TEST(CXmdxElmFind, FindNextStaysFalseAfterTheEnd) {
    qvtest::MemoryDocument doc("<r><a n=\"1\"/></r>");
    CXmdxElmReader root(doc.Root());
    CXmdxElmFind children(root);
    EXPECT_EQ(children->Get(), nullptr);  // before the first step
    ASSERT_TRUE(children.FindNext());
    EXPECT_FALSE(children.FindNext());
    EXPECT_FALSE(children.FindNext());
    EXPECT_EQ(W(children->GetTextAttr("n", L"none")), L"none");

    CXmdxElmReader empty;
    CXmdxElmFind none(empty);
    EXPECT_FALSE(none.FindNext());
}

// Each step hands out a reader of its own, taken from the document's pool:
// readers detached (or only looked at through Get) in earlier steps keep
// naming their elements, also across the pool's growth.
TEST(CXmdxElmFind, ReadersOfEarlierStepsKeepNamingTheirElements) {
    constexpr int kChildren = 2500;
    std::string xml = "<r>";
    for (int i = 0; i < kChildren; ++i)
        xml += "<c n=\"" + std::to_string(i) + "\"/>";
    qvtest::MemoryDocument doc(xml + "</r>");

    CXmdxElmReader root(doc.Root());
    CXmdxElmFind children(root);
    std::vector<IXmdxElementReader*> kept;
    for (int i = 0; children.FindNext(); ++i)
        kept.push_back(i % 2 == 0 ? children->Detach() : children->Get());
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(kChildren));
    for (int i = 0; i < kChildren; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(W(CXmdxElmReader(kept[static_cast<std::size_t>(i)]).GetTextAttr("n", L"")),
                  std::to_wstring(i));
    }
}

}  // namespace
