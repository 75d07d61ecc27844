// SPDX-License-Identifier: MIT
// rulelib explain: for each key the entry that answers, the rule-one entry
// that ended the search or the rule-two catch-all that applied, and the near
// misses, each numbered in lookup order and with the failed segment as the
// matcher compares it; and always the answer find gives.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "RulelibHarness.h"

namespace {

using json = nlohmann::ordered_json;
using qvtest::Arg;
using qvtest::JsonLines;
using qvtest::Rulelib;

// An expected JSON line: members as given, then "file".
json Line(const char* members, const std::string& file) {
    json line = json::parse(members);
    line["file"] = file;
    return line;
}

// WriteBuildingRules in lookup order:
//   rule one: 1 主楼;土方;BT1101, 2 主楼;基础;BT1102, 3 门;;BT1401, 4 围墙;*;BT13*
//   rule two: 1 站区性建筑;other, 2 主要生产建筑;BT1101, 3 站区性建筑;BT13??,
//             4 主要生产建筑;BT1102
TEST(RulelibExplain, RuleOneNamesTheAnswerTheEntryThatEndedTheSearchAndTheNearMisses) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const std::string file = Arg(dir, "建筑项目划分.qvgzk5");
    // "-" stands for the lines of standard input, in its place.
    const auto run = Rulelib({"explain", Arg(dir), "--type", "1", "--one", "--json",
                              "主楼;基础;BT1102", "-", " 主楼 ;基础;ＢＴ1109 "},
                             "主楼;土方\n");
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_EQ(JsonLines(run.out),
              (std::vector<json>{
                  Line(R"({"key":"主楼;基础;BT1102","found":true,
                           "answer":{"position":2,"entry":"主楼;基础;BT1102"},
                           "nearMisses":[{"position":1,"entry":"主楼;土方;BT1101","segment":2,
                                          "query":"基础","stored":"土方"}],
                           "nearMissesLeftOut":0})",
                       file),
                  // The first entry has three segments: nothing after it is examined.
                  Line(R"({"key":"主楼;土方","found":false,
                           "endedBy":{"position":1,"entry":"主楼;土方;BT1101"},
                           "nearMisses":[],"nearMissesLeftOut":0})",
                       file),
                  // Trimmed, full width and case folded on both sides; entries 3
                  // and 4 fail at their first segment and are no near misses.
                  Line(R"({"key":" 主楼 ;基础;ＢＴ1109 ","found":false,
                           "nearMisses":[{"position":1,"entry":"主楼;土方;BT1101","segment":2,
                                          "query":"基础","stored":"土方"},
                                         {"position":2,"entry":"主楼;基础;BT1102","segment":3,
                                          "query":"bt1109","stored":"bt1102"}],
                           "nearMissesLeftOut":0})",
                       file),
              }));
}

TEST(RulelibExplain, RuleTwoNamesTheCatchAllOnlyWhenItAnswers) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const std::string file = Arg(dir, "建筑规则二项目划分.qvgzk5");
    const auto run = Rulelib({"explain", Arg(dir), "--names", "变电站工程", "建筑规则二", "--two",
                              "--json", "站区性建筑;BT9999", "站区性建筑;BT1305"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(JsonLines(run.out),
              (std::vector<json>{
                  // The catch-all answers and is not listed among the near misses.
                  Line(R"({"key":"站区性建筑;BT9999","found":true,
                           "answer":{"position":1,"entry":"站区性建筑;other"},
                           "catchAll":{"position":1,"entry":"站区性建筑;other","segment":2},
                           "nearMisses":[{"position":3,"entry":"站区性建筑;BT13??","segment":2,
                                          "query":"bt9999","stored":"bt13??"}],
                           "nearMissesLeftOut":0})",
                       file),
                  // A full match wins; the catch-all met first is a near miss.
                  Line(R"({"key":"站区性建筑;BT1305","found":true,
                           "answer":{"position":3,"entry":"站区性建筑;BT13??"},
                           "nearMisses":[{"position":1,"entry":"站区性建筑;other","segment":2,
                                          "query":"bt1305","stored":"other"}],
                           "nearMissesLeftOut":0})",
                       file),
              }));
}

// Twelve entries share the first segment; one of them is the catch-all that
// answers, which leaves eleven near misses.
TEST(RulelibExplain, NearMissesAreCappedAtTenAndAllShowsEveryOne) {
    qvtest::TempDir dir;
    std::string body = R"(<item ysparent="泵房" yschild="其他" qdbm="other"/>)";
    for (int code = 1; code <= 11; ++code)
        body += R"(<item ysparent="泵房" yschild="泵" qdbm="P)" + std::to_string(code) + R"("/>)";
    dir.Write("给排水规则二项目划分.qvgzk5",
              qvtest::RuleDocument("变电站工程", "建筑规则二").Raw(body).Utf8());
    const std::vector<std::string> args = {"explain", Arg(dir), "--type", "13", "--two", "泵房;Q"};

    auto withJson = args;
    withJson.push_back("--json");
    const auto capped = JsonLines(Rulelib(withJson).out).at(0);
    withJson.push_back("--all");
    const auto all = JsonLines(Rulelib(withJson).out).at(0);

    EXPECT_EQ(capped["answer"]["entry"], "泵房;other");
    ASSERT_EQ(capped["nearMisses"].size(), 10u);
    EXPECT_EQ(capped["nearMissesLeftOut"], 1);
    ASSERT_EQ(all["nearMisses"].size(), 11u);
    EXPECT_EQ(all["nearMissesLeftOut"], 0);
    std::set<std::string> entries;
    for (std::size_t i = 0; i < all["nearMisses"].size(); ++i) {
        if (i < 10) {
            EXPECT_EQ(all["nearMisses"][i], capped["nearMisses"][i]) << i;
        }
        entries.insert(all["nearMisses"][i]["entry"].get<std::string>());
    }
    EXPECT_EQ(entries.size(), 11u);
    EXPECT_EQ(entries.count("泵房;other"), 0u);

    const auto text = Rulelib(args);
    EXPECT_NE(text.out.find("\n  1 more near miss left out; --all shows every one\n"),
              std::string::npos)
        << text.out;
}

TEST(RulelibExplain, TextShowsEachKeyForPeople) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const auto one = Rulelib({"explain", Arg(dir), "--type", "1", "--one", "主楼;基础;ｂｔ1109",
                              "主楼;土方", "门\x1b;;BT1401"});
    EXPECT_EQ(one.exitStatus, 1);
    EXPECT_EQ(one.out, "rule-one lookup of type 1 in \"" + Arg(dir, "建筑项目划分.qvgzk5") +
                           "\"\n"
                           "\n"
                           "key \"主楼;基础;ｂｔ1109\": not found\n"
                           "  near misses, with the first segment that does not match, as the "
                           "matcher compares it:\n"
                           "    #  entry             segment  query     stored\n"
                           "    -  ----------------  -------  --------  --------\n"
                           "    1  主楼;土方;BT1101        2  \"基础\"    \"土方\"\n"
                           "    2  主楼;基础;BT1102        3  \"bt1109\"  \"bt1102\"\n"
                           "\n"
                           "key \"主楼;土方\": not found: entry #1 \"主楼;土方;BT1101\" has "
                           "more segments than the key, which ends the search\n"
                           "  no near misses\n"
                           "\n"
                           "key \"门\\x1b;;BT1401\": not found\n"
                           "  no near misses\n"
                           "\n"
                           "3 keys: 0 found, 3 not found\n");

    const auto two = Rulelib(
        {"explain", Arg(dir), "--type", "13", "--two", "站区性建筑;x", "主要生产建筑;BT1101"});
    EXPECT_EQ(two.exitStatus, 0);
    EXPECT_NE(two.out.find("key \"站区性建筑;x\": entry #1 \"站区性建筑;other\" answers as the "
                           "catch-all: no entry matches every segment, and its \"other\" "
                           "(segment 2) is the last one the search reached\n"),
              std::string::npos)
        << two.out;
    EXPECT_NE(two.out.find("key \"主要生产建筑;BT1101\": entry #2 \"主要生产建筑;BT1101\" "
                           "answers: every one of its segments matches\n"),
              std::string::npos)
        << two.out;
    EXPECT_NE(two.out.find("\n2 keys: 2 found, 0 not found\n"), std::string::npos) << two.out;
}

// The usage failures are among RulelibUsage's.
TEST(RulelibExplain, ExitsWithOneWhenAKeyIsNotFound) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const std::vector<std::string> args = {"explain", Arg(dir), "--type",
                                           "1",       "--one",  "主楼;基础;BT1102"};
    const auto found = Rulelib(args);
    EXPECT_EQ(found.exitStatus, 0);
    EXPECT_EQ(found.err, "");
    auto withMiss = args;
    withMiss.push_back("k");
    const auto missed = Rulelib(withMiss);
    EXPECT_EQ(missed.exitStatus, 1);
    EXPECT_EQ(missed.err, "");
}

// Every stored key of the sample rules, and each without its last segment,
// with one more and with a longer last one, looked up in every manager by find and by
// explain: the same answers, and every place explain names holds the entry
// dump shows there.
TEST(RulelibExplain, AnswersAsFindDoesOnTheSampleRules) {
    const auto listed = json::parse(Rulelib({"list", QV_EXAMPLES_DIR, "--json"}).out);
    std::map<std::string, json> dumps;  // by path
    std::set<int> types;
    std::set<std::string> stored;
    for (const auto& manager : listed["managers"]) {
        const std::string path = manager["path"];
        dumps[path] = json::parse(Rulelib({"dump", path, "--json"}).out);
        types.insert(manager["managerType"].get<int>());
        for (const char* rule : {"ruleOne", "ruleTwo"}) {
            for (const auto& entry : dumps[path][rule])
                stored.insert(entry["key"].get<std::string>());
        }
    }
    std::string keys;
    for (const std::string& key : stored) {
        keys += key + "\n" + key + ";x\n" + key.substr(0, key.rfind(';')) + "\n" + key + "9\n";
    }

    for (int type : types) {
        for (const char* lookup : {"--one", "--two"}) {
            SCOPED_TRACE(std::to_string(type) + lookup);
            const std::vector<std::string> args = {QV_EXAMPLES_DIR, "--type", std::to_string(type),
                                                   lookup, "--json"};
            auto find = args;
            find.insert(find.begin(), "find");
            auto explain = args;
            explain.insert(explain.begin(), "explain");
            explain.push_back("--all");
            const auto found = JsonLines(Rulelib(find, keys).out);
            const auto explained = JsonLines(Rulelib(explain, keys).out);
            ASSERT_EQ(found.size(), explained.size());
            ASSERT_GT(found.size(), 100u);
            const json& order = dumps.at(
                explained[0]["file"])[lookup == std::string("--one") ? "ruleOne" : "ruleTwo"];
            const auto expectInOrder = [&](const json& place) {
                EXPECT_EQ(order.at(place["position"].get<std::size_t>() - 1)["key"],
                          place["entry"]);
            };
            for (std::size_t i = 0; i < found.size(); ++i) {
                const json& e = explained[i];
                SCOPED_TRACE(e["key"].get<std::string>());
                ASSERT_EQ(e["found"], found[i]["found"]);
                if (e["found"]) {
                    EXPECT_EQ(e["answer"]["entry"], found[i]["entry"]);
                    expectInOrder(e["answer"]);
                }
                for (const char* member : {"endedBy", "catchAll"}) {
                    if (e.contains(member))
                        expectInOrder(e[member]);
                }
                for (const auto& miss : e["nearMisses"])
                    expectInOrder(miss);
            }
        }
    }
}

}  // namespace
