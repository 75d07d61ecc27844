// SPDX-License-Identifier: MIT
#include "platform/vantor/CXmdxElmReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VantorTestSupport.h"
#include "support/MemoryDocument.h"

namespace {

using qvtest::DataPath;
using qvtest::OpenedDocument;
using qvtest::W;
using vantor::access::CXmdxElmReader;

// Parsed in place, pugixml rewrites the file's bytes as it decodes them; a
// value must read the same as from a copy.
TEST(CXmdxElmReader, GetTextAttrGivesValuesAsXmlDecodesThem) {
    const struct {
        const char* name;
        const wchar_t* expected;
    } kCases[] = {
        {"entities", L"<>&\"'"},
        {"references", L"中文😀"},
        {"whitespace", L"a\tb c"},  // a written line break becomes a space, "&#9;" stays
        {"empty", L""},             // present and empty: not the fallback
        {"chinese", L"项目划分"},
        {"emoji", L"😀"},
        {"Case", L"upper"},
        {"case", L"fallback"},  // names compare case-sensitively
        {"missing", L"fallback"},
    };
    for (const auto keep :
         {OpenedDocument::Keep::DocumentOnly, OpenedDocument::Keep::SourceLines}) {
        OpenedDocument doc(DataPath("attribute_values.xml"), keep);
        const CXmdxElmReader root(doc.Root());
        for (const auto& c : kCases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(W(root.GetTextAttr(c.name, L"fallback")), c.expected);
        }
    }
}

// Values longer than the decoder's stack buffer, and bytes that are not
// UTF-8 (pugixml passes a UTF-8 file's bytes on unchecked), decode the same
// way the class library decodes them.
TEST(CXmdxElmReader, LongAndInvalidValuesDecodeLosslessly) {
    std::string longValue;
    for (int i = 0; i < 200; ++i)
        longValue += "变";
    const std::string invalid = "a\xff\xe5\x8f";  // a stray byte, a cut sequence
    qvtest::MemoryDocument doc("<r long=\"" + longValue + "\" invalid=\"" + invalid + "\"/>");
    const CXmdxElmReader root(doc.Root());
    EXPECT_EQ(W(root.GetTextAttr("long", L"")), std::wstring(200, L'变'));
    EXPECT_EQ(W(root.GetTextAttr("invalid", L"")), W(classlib::FromUtf8(invalid)));
    EXPECT_EQ(W(root.GetTextAttr("invalid", L"")), (std::wstring{L'a', 0xDCFF, 0xDCE5, 0xDC8F}));
}

TEST(CXmdxElmReader, EmptyWrapperAndNullNameGiveTheFallback) {
    const CXmdxElmReader empty;
    EXPECT_EQ(W(empty.GetTextAttr("xm", L"fallback")), L"fallback");
    qvtest::MemoryDocument doc("<r xm=\"x\"/>");
    EXPECT_EQ(W(CXmdxElmReader(doc.Root()).GetTextAttr(nullptr, L"fallback")), L"fallback");
}

// Items keep their texts after the document is gone; a value that stands on
// many elements is one shared text, equal to the decoder's.
TEST(CXmdxElmReader, RepeatedValuesShareOneTextThatOutlivesTheDocument) {
    std::vector<CString> texts;
    {
        qvtest::MemoryDocument doc(
            "<r><a p=\"主控通信楼\" q=\"x\"/><a p=\"x\" q=\"主控通信楼\"/></r>");
        for (int i = 0; i < 2; ++i) {
            const CXmdxElmReader item(doc.Child(i));
            texts.push_back(item.GetTextAttr("p", L""));
            texts.push_back(item.GetTextAttr("q", L""));
        }
    }
    EXPECT_EQ(W(texts[0]), L"主控通信楼");
    EXPECT_EQ(W(texts[1]), L"x");
    EXPECT_EQ(texts[0].GetString(), texts[3].GetString());
    EXPECT_EQ(texts[1].GetString(), texts[2].GetString());
}

// Wrappers only borrow: a reader detached from one wrapper, or left in a
// destroyed one, still reads its element for as long as the document lives.
TEST(CXmdxElmReader, DetachHandsTheReaderOverAndEmptiesTheWrapper) {
    qvtest::MemoryDocument doc("<r xm=\"x\"/>");
    vantor::access::IXmdxElementReader* element = doc.Root();
    CXmdxElmReader first(element);
    EXPECT_EQ(first.Detach(), element);
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(W(first.GetTextAttr("xm", L"fallback")), L"fallback");
    { CXmdxElmReader second(element); }
    EXPECT_EQ(W(CXmdxElmReader(element).GetTextAttr("xm", L"")), L"x");
}

}  // namespace
