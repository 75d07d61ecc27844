// SPDX-License-Identifier: MIT
// rulelib coverage: a bill's answers counted per entry. The counts must be
// the ones find's answers add up to, key by key, with explain's trace
// telling a catch-all from a match; and the report's forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "RulelibHarness.h"

namespace {

using json = nlohmann::ordered_json;
using qvtest::Arg;
using qvtest::JsonLines;
using qvtest::Rulelib;

struct Counts {
    std::int64_t matched = 0;
    std::int64_t catchAll = 0;
};

// What coverage should say of bill, worked out from find's answers (which
// entry answered each key) and explain's (whether by the catch-all).
struct Expected {
    std::vector<std::string> notFound;
    std::map<std::string, Counts> byEntry;  // stored key: counts
    std::int64_t keys = 0;
    std::int64_t catchAll = 0;
    std::string file;
};

Expected FromFindAndExplain(const std::vector<std::string>& lookup, const std::string& bill) {
    std::vector<std::string> args = {"find"};
    args.insert(args.end(), lookup.begin(), lookup.end());
    args.push_back("--json");
    const auto find = Rulelib(args, bill);
    args[0] = "explain";
    const auto explain = Rulelib(args, bill);
    const std::vector<json> answers = JsonLines(find.out);
    const std::vector<json> traces = JsonLines(explain.out);
    EXPECT_EQ(answers.size(), traces.size());
    Expected expected;
    for (std::size_t i = 0; i < answers.size() && i < traces.size(); ++i) {
        const json& answer = answers[i];
        ++expected.keys;
        expected.file = answer["file"].get<std::string>();
        if (!answer["found"].get<bool>()) {
            expected.notFound.push_back(answer["key"].get<std::string>());
            continue;
        }
        EXPECT_EQ(traces[i]["answer"]["entry"], answer["entry"]);
        Counts& counts = expected.byEntry[answer["entry"].get<std::string>()];
        if (traces[i].contains("catchAll")) {
            ++counts.catchAll;
            ++expected.catchAll;
        } else {
            ++counts.matched;
        }
    }
    return expected;
}

// The stored keys of the file's index for the lookup, in lookup order.
std::vector<std::string> StoredKeys(const std::string& file, bool ruleTwo) {
    const json dump = json::parse(Rulelib({"dump", file, "--json"}).out);
    std::vector<std::string> keys;
    for (const json& entry : dump[ruleTwo ? "ruleTwo" : "ruleOne"])
        keys.push_back(entry["key"].get<std::string>());
    return keys;
}

// Runs bill through coverage and holds its JSON Lines against find and
// explain, line by line.
void ExpectCoverageAsFind(const std::vector<std::string>& lookup, const std::string& bill) {
    const bool ruleTwo = lookup.back() == "--two";
    const Expected expected = FromFindAndExplain(lookup, bill);
    std::vector<std::string> args = {"coverage"};
    args.insert(args.end(), lookup.begin(), lookup.end());
    args.push_back("--json");
    const auto run = Rulelib(args, bill);
    EXPECT_EQ(run.exitStatus, expected.notFound.empty() ? 0 : 1) << run.err;
    const std::vector<json> lines = JsonLines(run.out);
    ASSERT_FALSE(lines.empty());
    std::size_t at = 0;
    for (const std::string& key : expected.notFound) {
        ASSERT_LT(at, lines.size());
        EXPECT_EQ(lines[at++], (json{{"kind", "not-found"}, {"key", key}}));
    }
    const std::vector<std::string> stored = StoredKeys(expected.file, ruleTwo);
    std::int64_t used = 0;
    for (std::size_t position = 0; position < stored.size(); ++position) {
        ASSERT_LT(at, lines.size());
        const auto found = expected.byEntry.find(stored[position]);
        const Counts counts = found == expected.byEntry.end() ? Counts{} : found->second;
        json entry = {{"kind", "entry"},
                      {"key", stored[position]},
                      {"position", position + 1},
                      {"matched", counts.matched}};
        if (ruleTwo)
            entry["catchAll"] = counts.catchAll;
        EXPECT_EQ(lines[at++], entry);
        used += counts.matched + counts.catchAll > 0 ? 1 : 0;
    }
    const auto notFound = static_cast<std::int64_t>(expected.notFound.size());
    EXPECT_EQ(lines.back(), (json{{"kind", "summary"},
                                  {"keys", expected.keys},
                                  {"found", expected.keys - notFound},
                                  {"catchAll", expected.catchAll},
                                  {"notFound", notFound},
                                  {"entries", stored.size()},
                                  {"entriesUsed", used},
                                  {"file", expected.file}}));
    EXPECT_EQ(at + 1, lines.size());
}

// Keys that reach an entry in every way the lookups know: its own key, as
// the bill writes it in other case and width, with a segment more or less,
// and with its last segment changed, so that catch-alls and misses come in.
std::string BillAround(const std::vector<std::string>& stored) {
    std::string bill = "\n;\nx\n";
    for (const std::string& key : stored) {
        const std::size_t last = key.rfind(';');
        std::string lower = key;
        for (char& c : lower)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        bill += key + "\n" + lower + "\n" + key + ";m3\n";
        if (last != std::string::npos)
            bill += key.substr(0, last) + "\n" + key.substr(0, last) + ";ZZ9999\n";
    }
    return bill;
}

TEST(RulelibCoverage, CountsWhatFindAnswersOnTheSampleRules) {
    const json list = json::parse(Rulelib({"list", QV_EXAMPLES_DIR, "--json"}).out);
    int managers = 0;
    for (const json& manager : list["managers"]) {
        const std::string type = std::to_string(manager["managerType"].get<int>());
        for (const bool ruleTwo : {false, true}) {
            const std::vector<std::string> stored =
                StoredKeys(manager["path"].get<std::string>(), ruleTwo);
            if (stored.empty())
                continue;
            SCOPED_TRACE(manager["path"].get<std::string>());
            ++managers;
            ExpectCoverageAsFind({QV_EXAMPLES_DIR, "--type", type, ruleTwo ? "--two" : "--one"},
                                 BillAround(stored));
        }
    }
    EXPECT_GE(managers, 6);
}

// A folder of one rule-one and one rule-two file whose segments come from a
// small set: case and width pairs, both wildcards, the catch-all and what
// only looks like it, so that entries shadow, fold into and catch for each
// other; and a bill drawn from the same set.
class GeneratedRules {
  public:
    explicit GeneratedRules(unsigned seed) : m_random(seed) {}

    void Write(const qvtest::TempDir& dir) {
        qvtest::RuleDocument one = qvtest::RuleDocument::RuleOne();
        qvtest::RuleDocument two = qvtest::RuleDocument::RuleTwo();
        for (int i = Pick(5, 30); i > 0; --i) {
            one.RuleOneItem("Y", "C" + std::to_string(i), {{Segment(), Segment(), Segment()}});
            two.RuleTwoItem(Segment(), "C" + std::to_string(i), Segment() + "," + Segment());
        }
        dir.Write("建筑项目划分.qvgzk5", one.Utf8());
        dir.Write("建筑规则二项目划分.qvgzk5", two.Utf8());
    }

    std::string Bill(int segments) {
        std::string bill;
        for (int k = 0; k < 200; ++k) {
            std::string key;
            for (int s = Pick(segments - 1, segments + 1); s > 0; --s)
                key += Segment() + (s > 1 ? ";" : "");
            bill += key + "\n";
        }
        return bill;
    }

  private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    std::string Segment() {
        static const char* const kPieces[] = {"a", "A",  "ａ",    "b",     "ab", "*", "＊",
                                              "?", "a*", "other", "OTHER", "",   " "};
        return kPieces[Pick(0, static_cast<int>(std::size(kPieces)) - 1)];
    }

    std::mt19937 m_random;
};

TEST(RulelibCoverage, CountsWhatFindAnswersOnGeneratedBills) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        qvtest::TempDir dir;
        GeneratedRules rules(seed);
        rules.Write(dir);
        ExpectCoverageAsFind({Arg(dir), "--type", "1", "--one"}, rules.Bill(3));
        ExpectCoverageAsFind({Arg(dir), "--type", "13", "--two"}, rules.Bill(2));
    }
}

TEST(RulelibCoverage, TextAndCsvShowTheSameCounts) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const std::string ruleTwoFile = Arg(dir, "建筑规则二项目划分.qvgzk5");
    const std::string bill = "站区性建筑;BT1499\n站区性建筑;BT1301\n站区性建筑;bt1302\nx\n";
    struct Row {
        std::vector<std::string> args;
        std::string out;
    };
    const std::vector<Row> rows = {
        {{"--type", "13", "--two"},
         "file: " + ruleTwoFile +
             "\n"
             "not found: x\n"
             "position  matched  catch-all  entry\n"
             "       1        0          1  站区性建筑;other\n"
             "       2        0          0  主要生产建筑;BT1101\n"
             "       3        2          0  站区性建筑;BT13??\n"
             "       4        0          0  主要生产建筑;BT1102\n"
             "4 keys: 3 found (1 by the catch-all), 1 not found\n"
             "4 entries: 2 used, 2 reached by no key\n"},
        {{"--type", "13", "--two", "--csv"},
         "\xEF\xBB\xBF"
         "kind,key,position,matched,catchAll\r\n"
         "not-found,x,,,\r\n"
         "entry,站区性建筑;other,1,0,1\r\n"
         "entry,主要生产建筑;BT1101,2,0,0\r\n"
         "entry,站区性建筑;BT13??,3,2,0\r\n"
         "entry,主要生产建筑;BT1102,4,0,0\r\n"},
        {{"--type", "1", "--one"},
         "file: " + Arg(dir, "建筑项目划分.qvgzk5") +
             "\n"
             "not found: 站区性建筑;BT1499\n"
             "not found: 站区性建筑;BT1301\n"
             "not found: 站区性建筑;bt1302\n"
             "not found: x\n"
             "position  matched  entry\n"
             "       1        0  主楼;土方;BT1101\n"
             "       2        0  主楼;基础;BT1102\n"
             "       3        0  门;;BT1401\n"
             "       4        0  围墙;*;BT13*\n"
             "4 keys: 0 found, 4 not found\n"
             "4 entries: 0 used, 4 reached by no key\n"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = {"coverage", Arg(dir)};
        args.insert(args.end(), row.args.begin(), row.args.end());
        SCOPED_TRACE(args.back());
        const auto run = Rulelib(args, bill);
        EXPECT_EQ(run.out, row.out);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.err, "");
    }
}

TEST(RulelibCoverage, ExitsAsFindDoes) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    struct Row {
        std::vector<std::string> args;
        int status;
        const char* err;  // the start of standard error
    };
    const std::vector<Row> rows = {
        {{"--type", "1", "--one", "主楼;土方;BT1101"}, 0, ""},
        {{"--type", "1", "--one"}, 0, ""},  // an empty bill leaves nothing unfound
        {{"--type", "1", "--one", "主楼;土方"}, 1, ""},
        {{"--type", "1", "主楼;土方;BT1101"}, 2, "rulelib: coverage needs --one or --two"},
        {{"--one", "k"}, 2, "rulelib: coverage needs --type N or --names XM LX"},
        {{"--type", "7", "--one", "k"}, 2, "rulelib: no rules manager of type 7"},
        {{"--type", "1", "--one", "--json", "--csv"},
         2,
         "rulelib: coverage takes --json or --csv, not both"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = {"coverage", Arg(dir)};
        args.insert(args.end(), row.args.begin(), row.args.end());
        SCOPED_TRACE(testing::PrintToString(args));
        const auto run = Rulelib(args);
        EXPECT_EQ(run.exitStatus, row.status);
        EXPECT_EQ(run.err.substr(0, std::string(row.err).size()), row.err);
    }
}

}  // namespace
