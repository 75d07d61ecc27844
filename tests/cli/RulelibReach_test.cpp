// SPDX-License-Identifier: MIT
// check on entries that no key can reach: an entry for every code early in
// lookup order, keys that differ only in width and case, catch-all
// lookalikes. Each is reported at its element with its stored key and who
// hides it, fails --strict, and is grouped by the hiding entry in the text
// form; find agrees that a hidden entry's own key gets another answer.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "RulelibHarness.h"

namespace {

using json = nlohmann::ordered_json;
using qvtest::Arg;
using qvtest::RuleDocument;
using qvtest::Rulelib;

// The diagnostics of code in the report of the one file checked, by key.
std::map<std::string, json> ByKey(const json& report, const std::string& code) {
    std::map<std::string, json> out;
    for (const json& d : report["files"][0]["diagnostics"]) {
        if (d["code"] == code)
            out[d["key"].get<std::string>()] = d;
    }
    return out;
}

json CheckStrict(const std::string& path) {
    const auto run = Rulelib({"check", "--strict", "--json", path});
    EXPECT_EQ(run.exitStatus, 1) << run.out;
    return json::parse(run.out);
}

std::vector<std::string> LookupOrder(const std::string& path, const char* rule) {
    std::vector<std::string> keys;
    const auto dump = Rulelib({"dump", "--json", path});
    EXPECT_EQ(dump.exitStatus, 0) << dump.err;
    const json dumped = json::parse(dump.out);
    for (const json& entry : dumped[rule])
        keys.push_back(entry["key"].get<std::string>());
    return keys;
}

TEST(RulelibReach, AnEntryForEveryCodeHidesEveryLaterEntry) {
    qvtest::TempDir dir;
    RuleDocument document = RuleDocument::RuleOne();
    document.RuleOneItem("全部", "全部", {{"*", "*", "*"}});
    for (int i = 0; i < 14; ++i)
        document.RuleOneItem("主控通信楼", "土石方工程",
                             {{"主控通信楼", "土石方工程", "BT11" + std::to_string(10 + i)}});
    dir.Write("建筑项目划分.qvgzk5", document.Utf8());
    const std::string path = Arg(dir, "建筑项目划分.qvgzk5");
    const auto hidden = ByKey(CheckStrict(path), "unreachable-entry");

    const std::vector<std::string> order = LookupOrder(path, "ruleOne");
    std::size_t stars = 0;
    while (order.at(stars) != "*;*;*")
        ++stars;
    ASSERT_EQ(hidden.size(), order.size() - stars - 1) << "every entry after it, no other";
    for (std::size_t i = stars + 1; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        const json& d = hidden.at(order[i]);
        // Items stand one a line from line 3: BT1110 on line 4.
        EXPECT_EQ(d["line"], std::stoi(order[i].substr(order[i].size() - 2)) - 6);
        EXPECT_EQ(d["hiddenBy"], json::parse(R"([{"key":"*;*;*","position":)" +
                                             std::to_string(stars + 1) + R"(,"how":"answers"}])"));
        // The entry's own key is answered by the entry that hides it.
        const auto found = Rulelib({"find", Arg(dir), "--type", "1", "--one", "--json", order[i]});
        EXPECT_NE(found.out.find(R"("entry":"*;*;*")"), std::string::npos) << found.out;
        // explain --all names it as matching in full but never reached.
        const auto explained = qvtest::JsonLines(
            Rulelib({"explain", Arg(dir), "--type", "1", "--one", "--json", "--all", order[i]})
                .out);
        ASSERT_EQ(explained.size(), 1u);
        EXPECT_NE(explained[0]["unreached"].dump().find(R"({"position":)" + std::to_string(i + 1) +
                                                        R"(,"entry":")" + order[i]),
                  std::string::npos)
            << explained[0].dump();
    }

    // The text form: one line at the hiding entry, the first ten named.
    const std::string text = Rulelib({"check", path}).out;
    const std::size_t count = hidden.size();
    EXPECT_NE(text.find(":3:1: warning: entry " + std::to_string(stars + 1) + " \"*;*;*\" hides " +
                        std::to_string(count) + " entries that no key gets as its answer: "),
              std::string::npos)
        << text;
    if (count > 10) {
        EXPECT_NE(text.find(" and " + std::to_string(count - 10) + " more [unreachable-entry]"),
                  std::string::npos)
            << text;
    }
}

TEST(RulelibReach, KeysThatDifferOnlyInWidthAndCaseAreOneKey) {
    qvtest::TempDir dir;
    dir.Write("建筑项目划分.qvgzk5", RuleDocument::RuleOne()
                                         .RuleOneItem("a", "a", {{"ＢＴ", "x", "bt1103"}})
                                         .RuleOneItem("b", "b", {{"bt", "X", "BT1103"}})
                                         .Utf8());
    dir.Write("建筑规则二项目划分.qvgzk5", RuleDocument::RuleTwo()
                                               .RuleTwoItem("站区", "a", "ＢＴ1301")
                                               .RuleTwoItem("站区", "b", "bt1301")
                                               .Utf8());
    for (const char* name : {"建筑项目划分.qvgzk5", "建筑规则二项目划分.qvgzk5"}) {
        SCOPED_TRACE(name);
        const std::string path = Arg(dir, name);
        const bool ruleTwo = std::string(name).find("规则二") != std::string::npos;
        const std::vector<std::string> order = LookupOrder(path, ruleTwo ? "ruleTwo" : "ruleOne");
        ASSERT_EQ(order.size(), 2u);
        const auto hidden = ByKey(CheckStrict(path), "unreachable-entry");
        ASSERT_EQ(hidden.size(), 1u);
        const json& d = hidden.at(order[1]);
        EXPECT_EQ(d["line"], order[1].find("ＢＴ") != std::string::npos ? 3 : 4)
            << "at its own element";
        EXPECT_EQ(d["hiddenBy"],
                  json::parse(R"([{"key":")" + order[0] + R"(","position":1,"how":"answers"}])"));
    }
}

TEST(RulelibReach, CatchAllLookalikesAreNamedAtTheirElement) {
    qvtest::TempDir dir;
    dir.Write("建筑规则二项目划分.qvgzk5", RuleDocument::RuleTwo()
                                               .RuleTwoItem("站区", "a", "OTHER")
                                               .RuleTwoItem("道路", "b", "Other")
                                               .RuleTwoItem("围墙", "c", "ｏｔｈｅｒ")
                                               .RuleTwoItem("大门", "d", " other")
                                               .RuleTwoItem("绿化", "e", "other")
                                               .Utf8());
    const auto lookalikes =
        ByKey(CheckStrict(Arg(dir, "建筑规则二项目划分.qvgzk5")), "catch-all-lookalike");
    const std::map<std::string, int> expected = {
        {"站区;OTHER", 3}, {"道路;Other", 4}, {"围墙;ｏｔｈｅｒ", 5}, {"大门; other", 6}};
    ASSERT_EQ(lookalikes.size(), expected.size());
    for (const auto& [key, line] : expected) {
        SCOPED_TRACE(key);
        EXPECT_EQ(lookalikes.at(key)["line"], line);
        EXPECT_NE(lookalikes.at(key)["message"].get<std::string>().find("compare this one as text"),
                  std::string::npos);
    }
}

}  // namespace
