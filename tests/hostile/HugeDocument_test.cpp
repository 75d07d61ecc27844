// SPDX-License-Identifier: MIT
// Documents of extreme shape must load without exhausting the stack and
// lose nothing: the items around the extreme part load exactly as they do
// without it. The sizes here keep the suite fast; bench/HostileInput_bench
// takes them ten and a hundred times further and measures how time and
// memory grow.
#include <gtest/gtest.h>

#include <string>

#include "HostileLoad.h"
#include "platform/classlib/Utf8.h"
#include "support/MemoryDocument.h"
#include "support/RuleDocument.h"

namespace {

const std::string kBefore =
    "<item ysparent=\"P\" yschild=\"C1\"><qd qdparent=\"QP\" qdchild=\"QC\" qdbm=\"B1\"/></item>\n";
const std::string kAfter =
    "<item ysparent=\"P\" yschild=\"C3\"><qd qdparent=\"QP\" qdchild=\"QC\" qdbm=\"B3\"/></item>\n";

// levels elements nested inside one another.
std::string Nested(std::size_t levels) {
    return qvtest::Repeat("<n>", levels) + qvtest::Repeat("</n>", levels);
}

// However deep, a chain of elements loads as one empty element in its place
// would: nothing below an item's children is read, and nothing around the
// chain is lost.
TEST(HugeDocument, DeepNestingLoadsAsOneEmptyElement) {
    const std::string item = "<item ysparent=\"P\" yschild=\"C2\">";
    const std::string qd = "<qd qdparent=\"QP\" qdchild=\"QC\" qdbm=\"B2\">";
    const struct {
        const char* where;
        std::string before;
        std::string after;
    } kCases[] = {
        {"below an item's bill element", kBefore + item + qd, "</qd></item>\n" + kAfter},
        // The last child of an item gives its bill values: here, none.
        {"an item's last child", kBefore + item + qd + "</qd>", "</item>\n" + kAfter},
        // An item of its own, filed under the empty key.
        {"in the place of an item", kBefore, kAfter},
    };
    for (const std::size_t levels : {100000u, 1000000u}) {
        SCOPED_TRACE(levels);
        for (const auto& c : kCases) {
            SCOPED_TRACE(c.where);
            EXPECT_EQ(qvtest::LoadBytes(qvtest::RuleDocument::RuleOne()
                                            .Raw(c.before + Nested(levels) + c.after)
                                            .Utf8()),
                      qvtest::LoadBytes(
                          qvtest::RuleDocument::RuleOne().Raw(c.before + "<n/>" + c.after).Utf8()));
        }
    }
}

TEST(HugeDocument, LongValueIsKeptWhole) {
    constexpr std::size_t kLength = 4u << 20;
    const std::string value(kLength, 'x');
    auto manager = qvtest::LoadRuleDocument(
        qvtest::RuleDocument::RuleTwo()
            .Raw("<item ysparent=\"P\" yschild=\"C\" qdbm=\"" + value + "\"/>")
            .Utf8());
    ASSERT_EQ(manager->RuleTwoEntries().EntryCount(), 1u);
    const auto* entry = manager->RuleTwoEntries().FirstEntry();
    EXPECT_EQ(entry->Key().GetLength(), static_cast<int>(kLength + 2));
    EXPECT_EQ(entry->Item()->GetQdCode().GetLength(), static_cast<int>(kLength));
    EXPECT_NE(manager->FindCatalogRuleTwoItem(CString(L"P;") + classlib::FromUtf8(value)), nullptr);
}

TEST(HugeDocument, MillionAttributesHideNoneOfTheItemsOwn) {
    std::string junk;
    for (int i = 0; i < 1000000; ++i)
        junk += " a" + std::to_string(i) + "=\"\"";
    const std::string many = qvtest::LoadBytes(
        qvtest::RuleDocument::RuleTwo()
            .Raw("<item" + junk + " ysparent=\"P\" yschild=\"C\" qdbm=\"B1,B2\" z=\"\"/>")
            .Utf8());
    EXPECT_EQ(many,
              qvtest::LoadBytes(qvtest::RuleDocument::RuleTwo()
                                    .Raw("<item ysparent=\"P\" yschild=\"C\" qdbm=\"B1,B2\"/>")
                                    .Utf8()));
}

// Every empty item files the same empty key, each replacing the one
// before: one entry stays, whatever the count.
TEST(HugeDocument, ManyEmptyItemsLeaveOneEntry) {
    const std::string items = qvtest::Repeat("<item/>", 100000);
    const struct {
        const char* layout;
        std::string file;
        std::string one;
    } kCases[] = {
        {"rule one", qvtest::RuleDocument::RuleOne().Raw(kBefore + items + kAfter).Utf8(),
         qvtest::RuleDocument::RuleOne().Raw(kBefore + "<item/>" + kAfter).Utf8()},
        {"rule two",
         qvtest::RuleDocument::RuleTwo().Raw(items + "<item ysparent=\"P\" qdbm=\"B\"/>").Utf8(),
         qvtest::RuleDocument::RuleTwo().Raw("<item/><item ysparent=\"P\" qdbm=\"B\"/>").Utf8()},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(qvtest::LoadBytes(c.file), qvtest::LoadBytes(c.one));
    }
}

}  // namespace
