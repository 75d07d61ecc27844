// SPDX-License-Identifier: MIT
// The tables a rules manager prepares follow its indexes: built by every
// load that completes, kept while a load leaves the indexes alone, gone the
// moment the indexes change, and never read stale.
#include <gtest/gtest.h>

#include <new>
#include <random>
#include <string>
#include <vector>

#include "rules/CCatalogRulesManager.h"
#include "rules/RuleFileFixture.h"
#include "support/AllocationFailure.h"
#include "support/AllocationSweep.h"
#include "support/UnreadableFile.h"

namespace {

using qvtest::RuleDocument;

const char* const kQueries[] = {
    "P;C;B1", "p;c;b1", "P;C;B2;X", "P;C",     "Q;D;E", "Q;anything;E", "R;S",
    "R;x",    "Y;B1",   "Y;B2",     "Y;other", "Z;B9",  "Z;zz",         "W;1;2",
    "",       ";;",     " Y ;B1",   "Y;ＢＩ",  "X;B1",  "Y;B1;B2",
};

// Every answer of the production lookups is the literal scan's, entry for
// entry, and the located answers are the same entries; returns how many queries found something,
// rule one and two alike.
int ExpectLiteralAnswers(const CCatalogRulesManager& manager) {
    int found = 0;
    for (const char* query : kQueries) {
        SCOPED_TRACE(query);
        const CString key = classlib::FromUtf8(query);
        const auto* one = manager.FindRuleOneEntry(key);
        const auto* two = manager.FindRuleTwoEntry(key);
        EXPECT_EQ(one, manager.FindRuleOneEntryLiteral(key));
        EXPECT_EQ(two, manager.FindRuleTwoEntryLiteral(key));
        // Where the answer stands comes from the same lookup, tables or not.
        EXPECT_EQ(manager.LocateRuleOneEntry(key).entry, one);
        EXPECT_EQ(manager.LocateRuleTwoEntry(key).entry, two);
        found += (one ? 1 : 0) + (two ? 1 : 0);
    }
    return found;
}

const char* const kRuleOneBody = R"(
    <item yschild="1"><qd qdparent="P" qdchild="C" qdbm="B1"/></item>
    <item yschild="2"><qd qdparent="Q" qdchild="*" qdbm="E"/></item>)";
const char* const kRuleTwoBody = R"(
    <item ysparent="Y" yschild="1" qdbm="B1,B2,B1"/>
    <item ysparent="Z" yschild="2" qdbm="other"/>
    <item ysparent="R" yschild="3" qdbm="?"/>)";

TEST(CatalogRuleTables, FollowEveryLoadThatChangesTheIndexes) {
    qvtest::RuleFileFixture files;
    CCatalogRulesManager manager;
    EXPECT_FALSE(manager.HasLookupTables());
    EXPECT_EQ(ExpectLiteralAnswers(manager), 0);

    files.Reload(manager, RuleDocument::RuleOne().Raw(kRuleOneBody).Utf8());
    EXPECT_TRUE(manager.HasLookupTables());
    const int ruleOneFound = ExpectLiteralAnswers(manager);
    EXPECT_GT(ruleOneFound, 0);

    // Loads that leave the indexes as they were keep the tables.
    const qvtest::UnreadableFile unreadable(files.Dir());
    EXPECT_FALSE(manager.OpenRuleFile(unreadable.Path()));
    EXPECT_FALSE(manager.OpenRuleFile(files.Dir().Text("missing.qvgzk5")));
    files.Reload(manager, RuleDocument("其他", "建筑").Raw(kRuleTwoBody).Utf8());
    EXPECT_TRUE(manager.HasLookupTables());
    EXPECT_EQ(ExpectLiteralAnswers(manager), ruleOneFound);

    // A known category replaces the indexes, and the tables with them.
    files.Reload(manager, RuleDocument::RuleTwo().Raw(kRuleTwoBody).Utf8());
    EXPECT_TRUE(manager.HasLookupTables());
    EXPECT_EQ(manager.FindRuleOneEntry(classlib::FromUtf8("P;C;B1")), nullptr);
    EXPECT_GT(ExpectLiteralAnswers(manager), 0);

    manager.ClearRules();
    EXPECT_EQ(ExpectLiteralAnswers(manager), 0);
}

// Whatever allocation fails, the lookups afterwards answer as the literal
// scan of what the indexes hold, and the next complete load prepares tables
// again.
TEST(CatalogRuleTables, OutOfMemoryLeavesTheLiteralScanOverWhatWasFiled) {
    qvtest::RuleFileFixture files;
    const CString first =
        files.Write("first.qvgzk5", RuleDocument::RuleOne().Raw(kRuleOneBody).Utf8());
    const CString second =
        files.Write("second.qvgzk5", RuleDocument::RuleTwo().Raw(kRuleTwoBody).Utf8());
    int fellBack = 0;
    qvtest::FailEachAllocation(qvtest::OnFailure::Raises, [&](qvtest::SweepAttempt& attempt) {
        CCatalogRulesManager manager;
        manager.OpenRuleFile(first);
        if (attempt.Run([&] { manager.OpenRuleFile(second); })) {
            // A failure before the indexes were cleared keeps the earlier
            // tables, which still describe them; any later one leaves none.
            fellBack += manager.HasLookupTables() ? 0 : 1;
            ExpectLiteralAnswers(manager);
            manager.OpenRuleFile(second);
        }
        EXPECT_TRUE(manager.HasLookupTables());
        return ExpectLiteralAnswers(manager);
    });
    EXPECT_GT(fellBack, 0);
}

// Values rich in wildcards, "other" and separators.
std::string RandomValue(std::mt19937& random) {
    static const char* const pieces[] = {"a",     "A",     "ａ",         "*", "?",  "＊", "？",
                                         "other", "OTHER", "ｏｔｈｅｒ", " ", "　", "变", ";",
                                         "b",     ""};
    std::string v;
    for (int k = std::uniform_int_distribution<int>(0, 2)(random); k >= 0; --k)
        v += pieces[std::uniform_int_distribution<int>(0, 15)(random)];
    return v;
}

// Rule files of random items, with code lists that repeat codes.
std::string RandomFile(std::mt19937& random, bool ruleTwo) {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto value = [&] { return RandomValue(random); };
    std::string body;
    for (int items = 20 + pick(40); items > 0; --items) {
        if (ruleTwo) {
            std::string codes;
            for (int c = pick(4); c >= 0; --c)
                codes += (c % 2 ? "," : "") + value() + (pick(3) == 0 ? ",," : ",");
            body += "<item ysparent=\"" + value() + "\" yschild=\"" + std::to_string(items) +
                    "\" qdbm=\"" + codes + "\"/>\n";
        } else {
            body += "<item yschild=\"" + std::to_string(items) + "\"><qd qdparent=\"" + value() +
                    "\" qdchild=\"" + value() + "\" qdbm=\"" + value() + "\"/></item>\n";
        }
    }
    return RuleDocument("变电站工程", ruleTwo ? "建筑规则二" : "建筑").Raw(body).Utf8();
}

TEST(CatalogRuleTables, AnswerAsTheLiteralScanOnRandomRuleFiles) {
    qvtest::RuleFileFixture files;
    std::mt19937 random(7);
    CCatalogRulesManager manager;  // reloaded: its indexes keep the bin counts they reached
    for (int file = 0; file < 40; ++file) {
        SCOPED_TRACE(testing::Message() << "file " << file);
        files.Reload(manager, RandomFile(random, file % 2 == 1));
        ASSERT_TRUE(manager.HasLookupTables());
        std::vector<CString> queries;
        for (auto* e = manager.RuleOneEntries().FirstEntry(); e;
             e = manager.RuleOneEntries().NextEntry(e))
            queries.push_back(e->Key());
        for (auto* e = manager.RuleTwoEntries().FirstEntry(); e;
             e = manager.RuleTwoEntries().NextEntry(e))
            queries.push_back(e->Key());
        for (int q = 0; q < 60; ++q) {
            std::string query = RandomValue(random);
            for (int n = q % 4; n > 0; --n)
                query += ";" + RandomValue(random);
            queries.push_back(classlib::FromUtf8(query));
        }
        for (const CString& key : queries) {
            ASSERT_EQ(manager.FindRuleOneEntry(key), manager.FindRuleOneEntryLiteral(key))
                << classlib::ToUtf8(key);
            ASSERT_EQ(manager.FindRuleTwoEntry(key), manager.FindRuleTwoEntryLiteral(key))
                << classlib::ToUtf8(key);
        }
    }
}

}  // namespace

// A lookup allocates nothing for a key of ordinary length, and for a long
// key a fixed number of blocks, however many segments it has.
TEST(CatalogRuleTables, LookupsAllocateOnlyForLongKeys) {
    qvtest::RuleFileFixture files;
    CCatalogRulesManager one;
    CCatalogRulesManager two;
    files.Reload(one, RuleDocument::RuleOne().Raw(kRuleOneBody).Utf8());
    files.Reload(two, RuleDocument::RuleTwo().Raw(kRuleTwoBody).Utf8());
    std::string manySegments = "Y";
    for (int i = 0; i < 200; ++i)
        manySegments += ";B" + std::to_string(i);
    const struct {
        std::string key;
        long mostAllocations;
    } cases[] = {
        {"P;C;B1", 0},
        {"Q;电缆敷设;E", 0},
        {"Y;other", 0},
        {std::string(200, 'x') + ";" + std::string(50, 'y'), 0},
        {std::string(3000, 'x'), 1},
        {manySegments, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.substr(0, 20));
        const CString key = classlib::FromUtf8(c.key);
        const long before = qvtest::AllocationCount();
        one.FindRuleOneEntry(key);
        two.FindRuleTwoEntry(key);
        EXPECT_LE(qvtest::AllocationCount() - before, 2 * c.mostAllocations);
    }
}
