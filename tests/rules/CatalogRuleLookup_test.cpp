// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "index/RuleItemMap.h"
#include "rules/CCatalogRulesManager.h"
#include "rules/RuleFileFixture.h"
#include "support/AllocationSweep.h"

namespace {

using qvtest::RuleDocument;

constexpr std::uint32_t kNewIndexBins = 17;

std::uint32_t BinOf(const std::string& key) {
    return HashRuleKey(classlib::FromUtf8(key)) % kNewIndexBins;
}

// The budget-side child name of the rule-one item found for key, "(null)"
// when there is none.
std::string RuleOneAnswer(CCatalogRulesManager& m, const char* key) {
    auto* item = m.FindCatalogRuleOneItem(classlib::FromUtf8(key));
    return item ? classlib::ToUtf8(item->GetYsNamePair().child) : "(null)";
}

std::string RuleTwoAnswer(CCatalogRulesManager& m, const char* key) {
    auto* item = m.FindCatalogRuleTwoItem(classlib::FromUtf8(key));
    return item ? classlib::ToUtf8(item->GetYsNamePair().child) : "(null)";
}

struct LookupCase {
    const char* key;
    const char* answer;
};

TEST(CatalogRuleLookup, EmptyIndexesAnswerNothing) {
    qvtest::RuleFileFixture files;
    const auto manager = files.Load(RuleDocument::RuleOne().Utf8());
    for (const char* key : {"", ";", "a;b;c", ";;"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(RuleOneAnswer(*manager, key), "(null)");
        EXPECT_EQ(RuleTwoAnswer(*manager, key), "(null)");
    }
}

TEST(CatalogRuleLookup, RuleOneMatchesStoredSegmentsAsPatterns) {
    qvtest::RuleFileFixture files;
    const auto manager = files.Load(RuleDocument::RuleOne()
                                        .Raw(R"(
        <item yschild="主变"><qd qdparent="变压器安装" qdchild="油浸式变压器" qdbm="BA1101"/></item>
        <item yschild="电缆"><qd qdparent="电缆敷设" qdchild="*" qdbm="BD*"/></item>
        <item yschild="换流"><qd qdparent="换流站*" qdchild="?" qdbm="BH1101"/></item>)")
                                        .Utf8());
    const LookupCase cases[] = {
        {"变压器安装;油浸式变压器;BA1101", "主变"},
        {" 变压器安装 ;油浸式变压器;ba1101", "主变"},
        {"变压器安装;油浸式变压器;ＢＡ１１０１", "主变"},
        // Query segments past the stored key's are not examined.
        {"变压器安装;油浸式变压器;BA1101;任意", "主变"},
        {"电缆敷设;10kV电力电缆;BD2201", "电缆"},
        {"换流站工程;阀;BH1101", "换流"},
        {"换流站工程;阀厅;BH1101", "(null)"},
        {"变压器安装;干式变压器;BA1101", "(null)"},
        // Every stored key has three segments: a shorter query ends the
        // search at the first entry.
        {"变压器安装;油浸式变压器", "(null)"},
        {"", "(null)"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(RuleOneAnswer(*manager, c.key), c.answer);
    }
}

// A stored key with more segments than the query ends the whole search,
// even when a later entry would match.
TEST(CatalogRuleLookup, RuleOneEndsAtTheFirstLongerEntry) {
    // "A;x" as a parent name makes a four-segment key; pick a child name that
    // puts it in a lower bin than the matching three-segment key.
    std::string child;
    for (int i = 0; child.empty(); ++i) {
        const std::string candidate = "c" + std::to_string(i);
        if (BinOf("A;x;" + candidate + ";B") < BinOf("A;C;B"))
            child = candidate;
    }
    qvtest::RuleFileFixture files;
    const auto manager = files.Load(
        RuleDocument::RuleOne()
            .Raw("<item yschild=\"long\"><qd qdparent=\"A;x\" qdchild=\"" + child +
                 "\" qdbm=\"B\"/></item><item yschild=\"match\"><qd qdparent=\"A\" qdchild=\"C\" "
                 "qdbm=\"B\"/></item>")
            .Utf8());
    ASSERT_EQ(qvtest::RuleOneEntries(*manager).front().yschild, "long");
    EXPECT_EQ(RuleOneAnswer(*manager, "A;C;B"), "(null)");
    EXPECT_EQ(RuleOneAnswer(*manager, ("A;x;" + child + ";B").c_str()), "long");
}

TEST(CatalogRuleLookup, RuleOneReturnsTheFirstOfSeveralMatchesInScanOrder) {
    qvtest::RuleFileFixture files;
    const auto manager = files.Load(RuleDocument::RuleOne()
                                        .Raw(R"(
        <item yschild="exact"><qd qdparent="A" qdchild="C" qdbm="B1"/></item>
        <item yschild="wild"><qd qdparent="A" qdchild="C" qdbm="B*"/></item>)")
                                        .Utf8());
    const auto entries = qvtest::RuleOneEntries(*manager);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(RuleOneAnswer(*manager, "A;C;B1"), entries.front().yschild);
}

TEST(CatalogRuleLookup, RuleTwoFallsBackToTheEntryWhereOtherWasReached) {
    qvtest::RuleFileFixture files;
    const auto manager = files.Load(RuleDocument::RuleTwo()
                                        .Raw(R"(
        <item ysparent="站区道路" yschild="混凝土道路" qdbm="BT1101,BT1102"/>
        <item ysparent="站区道路" yschild="其他道路" qdbm="other"/>
        <item ysparent="围墙" yschild="砖围墙" qdbm="BT12*"/>)")
                                        .Utf8());
    const LookupCase cases[] = {
        {"站区道路;BT1101", "混凝土道路"},
        {"站区道路;bt1102", "混凝土道路"},
        {"围墙;BT1201", "砖围墙"},
        {"站区道路;BT9999", "其他道路"},
        // "other" is reached only when the segments before it match.
        {"围墙;BT9999", "(null)"},
        // Three query segments never fully match two-segment keys; the
        // entry is still recorded where "other" was reached.
        {"站区道路;BT1101;多余", "其他道路"},
        // Stored keys longer than the query never match.
        {"站区道路", "(null)"},
        {"", "(null)"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(RuleTwoAnswer(*manager, c.key), c.answer);
    }
}

TEST(CatalogRuleLookup, RuleTwoFullMatchWinsOverAnEarlierCatchAll) {
    // A code whose key is met after the catch-all entry.
    std::string code;
    for (int i = 0; code.empty(); ++i) {
        const std::string candidate = "BT" + std::to_string(i);
        if (BinOf("站区道路;" + candidate) > BinOf("站区道路;other"))
            code = candidate;
    }
    qvtest::RuleFileFixture files;
    const auto manager =
        files.Load(RuleDocument::RuleTwo()
                       .Raw("<item ysparent=\"站区道路\" yschild=\"catch-all\" qdbm=\"other\"/>"
                            "<item ysparent=\"站区道路\" yschild=\"full\" qdbm=\"" +
                            code + "\"/>")
                       .Utf8());
    ASSERT_EQ(qvtest::RuleTwoEntries(*manager).front().yschild, "catch-all");
    EXPECT_EQ(RuleTwoAnswer(*manager, ("站区道路;" + code).c_str()), "full");
}

TEST(CatalogRuleLookup, RuleTwoTakesTheLastCatchAllInScanOrder) {
    qvtest::RuleFileFixture files;
    // A first segment "other" is reached by every query with a segment.
    const auto manager = files.Load(RuleDocument::RuleTwo()
                                        .Raw(R"(
        <item ysparent="站区道路" yschild="road" qdbm="other"/>
        <item ysparent="other" yschild="any" qdbm="BX1"/>)")
                                        .Utf8());
    const auto entries = qvtest::RuleTwoEntries(*manager);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(RuleTwoAnswer(*manager, "站区道路;BT9999"), entries.back().yschild);
    EXPECT_EQ(RuleTwoAnswer(*manager, "围墙;BT9999"), "any");
    EXPECT_EQ(RuleTwoAnswer(*manager, "围墙"), "any");
}

TEST(CatalogRuleLookup, LookupsChangeNothing) {
    qvtest::RuleFileFixture files;
    const auto manager = files.Load(RuleDocument::RuleTwo()
                                        .Raw(R"(
        <item ysparent="A" yschild="a" qdbm="B1,B2,other"/>)")
                                        .Utf8());
    const auto before = qvtest::KeysOf(qvtest::RuleTwoEntries(*manager));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RuleTwoAnswer(*manager, "A;B2"), "a");
        EXPECT_EQ(RuleTwoAnswer(*manager, "A;B9"), "a");
        EXPECT_EQ(RuleTwoAnswer(*manager, "Z;B9"), "(null)");
    }
    EXPECT_EQ(qvtest::KeysOf(qvtest::RuleTwoEntries(*manager)), before);
}

// A lookup that runs out of memory (a long key, or the literal scan's
// splitting) leaves by std::bad_alloc and changes nothing: asked again, it
// answers as a lookup that never failed, through the prepared tables and
// the literal scan alike.
TEST(CatalogRuleLookup, OutOfMemoryInALookupChangesNothing) {
    qvtest::RuleFileFixture files;
    std::string many = "P";
    for (int i = 0; i < 200; ++i)
        many += ";B" + std::to_string(i);
    const auto one = files.Load(RuleDocument::RuleOne()
                                    .Raw(R"(
        <item yschild="a"><qd qdparent="P" qdchild="C" qdbm="B1"/></item>
        <item yschild="b"><qd qdparent="P" qdchild="*" qdbm="B*"/></item>)")
                                    .Utf8());
    const auto two = files.Load(RuleDocument::RuleTwo()
                                    .Raw(R"(
        <item ysparent="P" yschild="c" qdbm="B1,other"/><item ysparent="Q" qdbm="B2"/>)")
                                    .Utf8());
    const std::string before = qvtest::Describe(*one) + qvtest::Describe(*two);
    using Lookup = std::function<const void*(const CString&)>;
    const struct {
        const char* what;
        Lookup lookup;
    } lookups[] = {
        {"rule one", [&](const CString& k) { return one->FindRuleOneEntry(k); }},
        {"rule two", [&](const CString& k) { return two->FindRuleTwoEntry(k); }},
        {"rule one, literal", [&](const CString& k) { return one->FindRuleOneEntryLiteral(k); }},
        {"rule two, literal", [&](const CString& k) { return two->FindRuleTwoEntryLiteral(k); }},
    };
    for (const std::string& key :
         {std::string("P;C;B1"), std::string("P;B7"), std::string(3000, 'P') + ";C;B1", many}) {
        const CString text = classlib::FromUtf8(key);
        for (const auto& l : lookups) {
            SCOPED_TRACE(testing::Message() << l.what << ", " << key.substr(0, 12));
            qvtest::FailEachAllocation(qvtest::OnFailure::Raises,
                                       [&](qvtest::SweepAttempt& attempt) {
                                           const void* found = nullptr;
                                           if (attempt.Run([&] { found = l.lookup(text); }))
                                               found = l.lookup(text);
                                           return found;
                                       });
        }
    }
    EXPECT_EQ(qvtest::Describe(*one) + qvtest::Describe(*two), before);
}

}  // namespace
