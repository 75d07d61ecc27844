// SPDX-License-Identifier: MIT
#include "rules/CCatalogRulesManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <new>
#include <set>
#include <string>

#include "index/RuleItemMap.h"
#include "rules/RuleFileFixture.h"
#include "support/AllocationFailure.h"
#include "support/AllocationSweep.h"
#include "support/UnreadableFile.h"

namespace {

using qvtest::KeysOf;
using qvtest::RuleDocument;
using qvtest::RuleOneEntries;
using qvtest::RuleTwoEntries;
using Keys = std::vector<std::string>;

// Iteration meets as many entries as the index counts.
template <class Index>
void ExpectWalksAllEntries(const Index& index) {
    std::uint32_t walked = 0;
    for (auto* e = index.FirstEntry(); e; e = index.NextEntry(e))
        ++walked;
    EXPECT_EQ(walked, index.EntryCount());
}

// One element that files differently in each layout: rule one under
// "P;C;B", rule two under "Y;B1" and "Y;B2".
const char* const kBothLayoutsItem =
    R"(<item ysparent="Y" yschild="YC" qdbm="B1,B2"><qd qdparent="P" qdchild="C" qdbm="B"/></item>)";

TEST(CCatalogRulesManager, CategoryAndLayoutComeFromTheRootAttributes) {
    struct Case {
        const char* xm;
        const char* lx;
        int type;
        Keys ruleOne;
        std::size_t ruleTwoCount;
    };
    const Case cases[] = {
        {"变电站工程", "建筑", 1, {"P;C;B"}, 0},
        {"变电站工程", "建筑规则二", 13, {}, 2},
        // Only "lx" decides the layout.
        {"变电站工程建筑规则二", nullptr, 13, {"P;C;B"}, 0},
        {nullptr, "变电站工程建筑", 1, {"P;C;B"}, 0},
        {"架空输电线路工程", "线路规则二", 15, {}, 2},
        // Exact text only: no trimming, no case folding.
        {"变电站工程 ", "建筑", 0, {}, 0},
        {"未知工程", "建筑规则二", 0, {}, 0},
        {nullptr, nullptr, 0, {}, 0},
    };
    qvtest::RuleFileFixture files;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.xm ? c.xm : "(none)") << " / " << (c.lx ? c.lx : "(none)"));
        RuleDocument document;
        if (c.xm)
            document.Xm(c.xm);
        if (c.lx)
            document.Lx(c.lx);
        const auto manager = files.Load(document.Raw(kBothLayoutsItem).Utf8());
        EXPECT_EQ(manager->GetManagerType(), c.type);
        EXPECT_EQ(KeysOf(RuleOneEntries(*manager)), c.ruleOne);
        EXPECT_EQ(RuleTwoEntries(*manager).size(), c.ruleTwoCount);
    }
}

TEST(CCatalogRulesManager, UnknownCategoryKeepsWhatAnEarlierLoadFiled) {
    qvtest::RuleFileFixture files;
    const auto manager = files.Load(RuleDocument::RuleOne().Raw(kBothLayoutsItem).Utf8());
    ASSERT_EQ(manager->GetManagerType(), 1);
    EXPECT_TRUE(files.Reload(
        *manager, RuleDocument("其他", "建筑").Raw(R"(<item><qd qdbm="X"/></item>)").Utf8()));
    EXPECT_EQ(manager->GetManagerType(), 0);
    EXPECT_EQ(KeysOf(RuleOneEntries(*manager)), Keys{"P;C;B"});
}

TEST(CCatalogRulesManager, FailedOpenKeepsTypeAndEntries) {
    qvtest::RuleFileFixture files;
    const auto manager = files.Load(RuleDocument::RuleOne().Raw(kBothLayoutsItem).Utf8());
    const qvtest::UnreadableFile unreadable(files.Dir());
    EXPECT_FALSE(manager->OpenRuleFile(unreadable.Path()));
    EXPECT_FALSE(manager->OpenRuleFile(files.Dir().Text("missing.qvgzk5")));
    EXPECT_EQ(manager->GetManagerType(), 1);
    EXPECT_EQ(KeysOf(RuleOneEntries(*manager)), Keys{"P;C;B"});
}

TEST(CCatalogRulesManager, KnownCategoryReplacesEverythingAnEarlierLoadFiled) {
    qvtest::RuleFileFixture files;
    const long before = qvtest::LiveAllocationCount();
    {
        const auto manager = files.Load(RuleDocument::RuleTwo().Raw(kBothLayoutsItem).Utf8());
        ASSERT_EQ(RuleTwoEntries(*manager).size(), 2u);
        files.Reload(*manager, RuleDocument::RuleOne().Raw("<item/>").Utf8());
        EXPECT_EQ(manager->GetManagerType(), 1);
        EXPECT_TRUE(RuleTwoEntries(*manager).empty());
        EXPECT_EQ(KeysOf(RuleOneEntries(*manager)), Keys{";;"});
        files.Reload(*manager, RuleDocument::RuleOne().Utf8());
        EXPECT_TRUE(RuleOneEntries(*manager).empty());
    }
    EXPECT_EQ(qvtest::LiveAllocationCount(), before) << "items leaked or deleted twice";
}

TEST(CCatalogRulesManager, RuleOneFilesEachItemUnderItsLastBillCode) {
    qvtest::RuleFileFixture files;
    const auto manager = files.Load(RuleDocument::RuleOne()
                                        .Raw(R"(
        <item ysparent="first"><qd qdparent="P" qdchild="C" qdbm="B"/></item>
        <item ysparent="two codes"><qd qdparent="X" qdchild="X" qdbm="X"/><qd qdbm="B2"/></item>
        <item ysparent="second"><qd qdparent="P" qdchild="C" qdbm="B"/></item>
        <item ysparent="no code"/>)")
                                        .Utf8());
    const auto entries = RuleOneEntries(*manager);
    ASSERT_EQ(entries.size(), 3u);
    std::map<std::string, std::string> byKey;
    for (const auto& e : entries)
        byKey[e.key] = e.ysparent;
    // Among elements with one key the last wins; the earlier item is released.
    EXPECT_EQ(byKey["P;C;B"], "second");
    EXPECT_EQ(byKey[";;B2"], "two codes");
    EXPECT_EQ(byKey[";;"], "no code");
}

TEST(CCatalogRulesManager, RuleTwoFilesOneEntryPerCodeEachCarryingTheWholeList) {
    qvtest::RuleFileFixture files;
    const auto manager = files.Load(RuleDocument::RuleTwo()
                                        .Raw(R"(
        <item ysparent="道路" yschild="A" qdbm=",BT1101,, BT1102,"/>
        <item ysparent="道路" yschild="none" qdbm=",,"/>
        <item ysparent="道路" yschild="empty"/>
        <item ysparent="围墙" yschild="B" qdbm="BT1101"/>
        <item ysparent="道路" yschild="C" qdbm="BT1102,BT1103"/>)")
                                        .Utf8());
    std::map<std::string, qvtest::EntryView> byKey;
    for (const auto& e : RuleTwoEntries(*manager))
        byKey[e.key] = e;
    ASSERT_EQ(byKey.size(), 5u);
    EXPECT_EQ(byKey["道路;BT1101"].yschild, "A");
    EXPECT_EQ(byKey["道路;BT1101"].qdbm, ",BT1101,, BT1102,");
    // The space after a comma stays in the code and so in the key.
    EXPECT_EQ(byKey["道路; BT1102"].yschild, "A");
    EXPECT_EQ(byKey["道路; BT1102"].qdbm, ",BT1101,, BT1102,");
    EXPECT_EQ(byKey["围墙;BT1101"].yschild, "B");
    EXPECT_EQ(byKey["道路;BT1102"].yschild, "C");
    EXPECT_EQ(byKey["道路;BT1103"].qdbm, "BT1102,BT1103");
}

// Filing the repeated code releases the entry holding the element's own item
// while later codes are still to be filed from its values.
TEST(CCatalogRulesManager, RuleTwoListRepeatingItsFirstCodeKeepsTheElementsValues) {
    qvtest::RuleFileFixture files;
    const auto manager = files.Load(RuleDocument::RuleTwo()
                                        .Raw(R"(
        <item ysparent="P" yschild="C" qdbm="B1,B2,B1,B3"/>)")
                                        .Utf8());
    std::map<std::string, qvtest::EntryView> byKey;
    for (const auto& e : RuleTwoEntries(*manager))
        byKey[e.key] = e;
    ASSERT_EQ(byKey.size(), 3u);
    for (const char* key : {"P;B1", "P;B2", "P;B3"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(byKey[key].ysparent, "P");
        EXPECT_EQ(byKey[key].yschild, "C");
        EXPECT_EQ(byKey[key].qdbm, "B1,B2,B1,B3");
    }
}

// Two keys of one bin of a new index (17 bins), in the order they hash.
std::pair<std::string, std::string> TwoKeysOfOneBin() {
    std::map<std::uint32_t, std::string> seen;
    for (int i = 0;; ++i) {
        const std::string code = "B" + std::to_string(i);
        const CString key = classlib::FromUtf8("P;" + code);
        const std::uint32_t bin = HashRuleKey(key) % 17;
        auto found = seen.find(bin);
        if (found != seen.end())
            return {found->second, code};
        seen[bin] = code;
    }
}

TEST(CCatalogRulesManager, RefiledKeyMovesToTheHeadOfItsBin) {
    const auto [a, b] = TwoKeysOfOneBin();
    qvtest::RuleFileFixture files;
    const auto manager = files.Load(RuleDocument::RuleTwo()
                                        .Raw("<item ysparent=\"P\" yschild=\"old\" qdbm=\"" + a +
                                             "\"/><item ysparent=\"P\" qdbm=\"" + b +
                                             "\"/><item ysparent=\"P\" yschild=\"new\" "
                                             "qdbm=\"" +
                                             a + "\"/>")
                                        .Utf8());
    const auto entries = RuleTwoEntries(*manager);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "P;" + a);
    EXPECT_EQ(entries[0].yschild, "new");
    EXPECT_EQ(entries[1].key, "P;" + b);
}

// Every allocation of a load may fail, the parser's included: the load then
// leaves by std::bad_alloc, the manager answers its lookups from what was
// filed, and loading the file again ends as a load that never failed. The
// rule-two list repeats its first code, so the entry holding the element's
// own item is replaced while later codes still need its values; the rule-
// one file refiles a key and has a key longer than the ones before it, so
// the key buffer grows during the load.
TEST(CCatalogRulesManager, OutOfMemoryAnywhereInALoadLeavesWhatWasFiled) {
    const struct {
        const char* what;
        std::string xml;
    } files[] = {
        {"rule two, repeated codes", RuleDocument::RuleTwo()
                                         .Raw(R"(
            <item ysparent="P" yschild="C" qdbm="B1,B2,B1"/><item ysparent="Q" qdbm="B1"/>)")
                                         .Utf8()},
        {"rule one, refiled key", RuleDocument::RuleOne()
                                      .Raw(R"(
            <item><qd qdparent="P" qdchild="C" qdbm="B1"/></item>
            <item><qd qdparent="P" qdchild="C" qdbm="B1"/></item>
            <item><qd qdparent="主控通信楼主控通信楼" qdchild="土石方工程" qdbm="BT110101"/></item>)")
                                      .Utf8()},
    };
    qvtest::RuleFileFixture fixture;
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        const CString path = fixture.Write("rules.qvgzk5", file.xml);
        const long points = qvtest::FailEachAllocation(
            qvtest::OnFailure::Raises, [&](qvtest::SweepAttempt& attempt) {
                CCatalogRulesManager manager;
                if (attempt.Run([&] { EXPECT_TRUE(manager.OpenRuleFile(path)); })) {
                    ExpectWalksAllEntries(manager.RuleOneEntries());
                    ExpectWalksAllEntries(manager.RuleTwoEntries());
                    qvtest::ExpectLookupsAsLiteral(manager);
                    manager.OpenRuleFile(path);
                }
                qvtest::ExpectLookupsAsLiteral(manager);
                return qvtest::Describe(manager);
            });
        EXPECT_GT(points, 0);
    }
}

// Filing a rule-two copy removes the entry its key replaces before the copy
// is made. Whichever allocation fails, the index holds what the steps
// completed before it (one of the states below), and a copy that cannot be
// made leaves the removal done.
TEST(CCatalogRulesManager, OutOfMemoryInARuleTwoLoadLeavesTheStepsCompleted) {
    qvtest::RuleFileFixture fixture;
    const CString path = fixture.Write("rules.qvgzk5", RuleDocument::RuleTwo()
                                                           .Raw(R"(
        <item ysparent="P" yschild="first" qdbm="B1"/>
        <item ysparent="P" yschild="second" qdbm="B0,B1"/>)")
                                                           .Utf8());
    using State = std::set<std::string>;
    const std::vector<State> steps = {
        {},
        {"P;B1=first"},
        {"P;B1=first", "P;B0=second"},
        {"P;B0=second"},  // the old entry is removed, its copy not yet made
        {"P;B0=second", "P;B1=second"},
    };
    unsigned seen = 0;  // bit i: steps[i] was left by a failure
    qvtest::FailEachAllocation(qvtest::OnFailure::Raises, [&](qvtest::SweepAttempt& attempt) {
        CCatalogRulesManager manager;
        const auto state = [&manager] {
            State entries;
            for (const auto& e : RuleTwoEntries(manager))
                entries.insert(e.key + "=" + e.yschild);
            return entries;
        };
        if (attempt.Run([&] { manager.OpenRuleFile(path); })) {
            const auto step = std::find(steps.begin(), steps.end(), state());
            EXPECT_NE(step, steps.end()) << "a state no sequence of completed steps leaves";
            seen |= 1u << (step - steps.begin());
            manager.OpenRuleFile(path);
        }
        return state();
    });
    EXPECT_TRUE(seen & (1u << 3)) << "no failure left the replaced entry removed";
}

// Clearing allocates nothing, so memory running out cannot stop it halfway;
// afterwards both lookups find nothing.
TEST(CCatalogRulesManager, ClearRulesNeedsNoMemory) {
    qvtest::RuleFileFixture files;
    const std::string xml = RuleDocument::RuleTwo().Raw(kBothLayoutsItem).Utf8();
    const long points =
        qvtest::FailEachAllocation(qvtest::OnFailure::Raises, [&](qvtest::SweepAttempt& attempt) {
            const auto manager = files.Load(xml);
            attempt.Run([&] { manager->ClearRules(); });
            qvtest::ExpectLookupsAsLiteral(*manager);
            return qvtest::Describe(*manager);
        });
    EXPECT_EQ(points, 0);
}

// A file whose items all share one key refiles it in place: the entry and
// its key text are reused, so a long file holds no more memory than a short
// one.
TEST(CCatalogRulesManager, ItemsSharingOneKeyTakeNoMoreMemoryThanOne) {
    const auto sameKeyItems = [](int n) {
        std::string body;
        for (int i = 0; i < n; ++i)
            body += R"(<item ysparent="Y"><qd qdparent="P" qdchild="C" qdbm="B1"/></item>)";
        return RuleDocument::RuleOne().Raw(body).Utf8();
    };
    qvtest::RuleFileFixture fixture;
    long live[2] = {0, 0};
    const int counts[2] = {2, 2000};
    for (int i = 0; i < 2; ++i) {
        const auto manager = fixture.Load(sameKeyItems(counts[i]));
        EXPECT_EQ(manager->RuleOneEntries().EntryCount(), 1u);
        live[i] = qvtest::LiveAllocationCount();
    }
    EXPECT_EQ(live[1], live[0]);
}

}  // namespace
