// SPDX-License-Identifier: MIT
// rulelib diff: what an edit of a rule library changes, per category as a
// host selects it, entry by entry in lookup order, and for a list of keys.
// Positions are checked against dump's order, the reference for lookup order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "RulelibHarness.h"
#include "inspect/RuleDiff.h"
#include "platform/classlib/Utf8.h"

namespace {

using json = nlohmann::ordered_json;
using qvtest::Arg;
using qvtest::RuleDocument;
using qvtest::Rulelib;

constexpr const char* kRuleOneFile = "建筑项目划分.qvgzk5";
constexpr const char* kRuleTwoFile = "建筑规则二项目划分.qvgzk5";

std::string RuleOneItem(const std::string& ysparent, const std::string& yschild,
                        const std::string& qdparent, const std::string& qdchild,
                        const std::string& qdbm) {
    return "<item ysparent=\"" + ysparent + "\" yschild=\"" + yschild + "\"><qd qdparent=\"" +
           qdparent + "\" qdchild=\"" + qdchild + "\" qdbm=\"" + qdbm + "\"/></item>\n";
}

std::string RuleTwoItem(const std::string& ysparent, const std::string& yschild,
                        const std::string& qdbm) {
    return "<item ysparent=\"" + ysparent + "\" yschild=\"" + yschild + "\" qdbm=\"" + qdbm +
           "\"/>\n";
}

std::string BuildingRuleOne(const std::string& body) {
    return RuleDocument("变电站工程", "建筑").Raw(body).Utf8();
}

std::string BuildingRuleTwo(const std::string& body) {
    return RuleDocument("变电站工程", "建筑规则二").Raw(body).Utf8();
}

// A rule library and its next release: in rule one 主楼;土方;BT1101 gets
// another yschild, 主楼;基础;BT1102 goes and 主楼;桩基;BT1103 comes; in rule
// two the rule for BT13?? goes, so that the catch-all answers its codes.
struct Release {
    qvtest::TempDir dir;

    Release() {
        const std::string wall = RuleOneItem("站区性建筑", "围墙", "围墙", "*", "BT13*");
        const std::string gate = RuleOneItem("站区性建筑", "大门", "门", "", "BT1401");
        dir.Write(std::string("old/") + kRuleOneFile,
                  BuildingRuleOne(RuleOneItem("主要生产建筑", "主控楼", "主楼", "土方", "BT1101") +
                                  RuleOneItem("主要生产建筑", "主控楼", "主楼", "基础", "BT1102") +
                                  wall + gate));
        dir.Write(
            std::string("new/") + kRuleOneFile,
            BuildingRuleOne(RuleOneItem("主要生产建筑", "主控楼三", "主楼", "土方", "BT1101") +
                            RuleOneItem("主要生产建筑", "主控楼", "主楼", "桩基", "BT1103") + wall +
                            gate));
        const std::string other = RuleTwoItem("站区性建筑", "站区其他", "other");
        const std::string main = RuleTwoItem("主要生产建筑", "主控楼", "BT1101,BT1102");
        dir.Write(std::string("old/") + kRuleTwoFile,
                  BuildingRuleTwo(main + other + RuleTwoItem("站区性建筑", "围墙", "BT13??")));
        dir.Write(std::string("new/") + kRuleTwoFile, BuildingRuleTwo(main + other));
    }

    std::string Old() const { return Arg(dir, "old"); }
    std::string New() const { return Arg(dir, "new"); }
};

// key -> position (from 1) in the index named (ruleOne, ruleTwo) of the file,
// as dump lists it.
std::map<std::string, int> DumpPositions(const std::string& file, const char* index) {
    const auto run = Rulelib({"dump", file, "--json"});
    const json dump = json::parse(run.out);
    std::map<std::string, int> positions;
    int position = 0;
    for (const json& entry : dump[index])
        positions[entry["key"].get<std::string>()] = ++position;
    return positions;
}

// The path of name in folder of dir as the folder's listing gives it, with
// the system's separator.
std::string Listed(const qvtest::TempDir& dir, const char* folder, const std::string& name) {
    return classlib::ToUtf8(qvtest::PathToText(dir.Path() / folder / qvtest::Utf8Path(name)));
}

json RuleOneFields(const char* qdparent, const char* qdchild, const char* qdbm,
                   const char* ysparent, const char* yschild) {
    return {{"qdparent", qdparent}, {"qdchild", qdchild}, {"qdbm", qdbm},
            {"ysparent", ysparent}, {"yschild", yschild}, {"multichild", false}};
}

// fields with "position" and "key" in front, as added and removed list them.
json Placed(int position, const char* key, const json& fields) {
    json entry = {{"position", position}, {"key", key}};
    entry.update(fields);
    return entry;
}

TEST(RulelibDiff, ListsAddedRemovedAndChangedEntriesAtTheirPlacesInLookupOrder) {
    const Release release;
    const auto run = Rulelib({"diff", release.Old(), release.New(), "--json"});
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    const json report = json::parse(run.out);
    ASSERT_EQ(report["categories"].size(), 2u);
    const json& one = report["categories"][0];
    EXPECT_EQ(one["managerType"], 1);
    EXPECT_EQ(one["fileChanged"], false);
    const auto before =
        DumpPositions(Arg(release.dir, std::string("old/") + kRuleOneFile), "ruleOne");
    const auto after =
        DumpPositions(Arg(release.dir, std::string("new/") + kRuleOneFile), "ruleOne");
    const json expected = {
        {"oldEntries", 4},
        {"newEntries", 4},
        {"added",
         {Placed(after.at("主楼;桩基;BT1103"), "主楼;桩基;BT1103",
                 RuleOneFields("主楼", "桩基", "BT1103", "主要生产建筑", "主控楼"))}},
        {"removed",
         {Placed(before.at("主楼;基础;BT1102"), "主楼;基础;BT1102",
                 RuleOneFields("主楼", "基础", "BT1102", "主要生产建筑", "主控楼"))}},
        {"changed",
         {{{"key", "主楼;土方;BT1101"},
           {"oldPosition", before.at("主楼;土方;BT1101")},
           {"newPosition", after.at("主楼;土方;BT1101")},
           {"old", RuleOneFields("主楼", "土方", "BT1101", "主要生产建筑", "主控楼")},
           {"new", RuleOneFields("主楼", "土方", "BT1101", "主要生产建筑", "主控楼三")}}}},
        // Entries added and removed around the others move nobody.
        {"moved", json::array()}};
    EXPECT_EQ(one["ruleOne"], expected);
    EXPECT_EQ(one["ruleTwo"]["oldEntries"], 0);

    // In rule two the code list's entries are one item each: removing one
    // item removes its entry only.
    const json& two = report["categories"][1];
    EXPECT_EQ(two["managerType"], 13);
    ASSERT_EQ(two["ruleTwo"]["removed"].size(), 1u);
    EXPECT_EQ(two["ruleTwo"]["removed"][0]["key"], "站区性建筑;BT13??");
    EXPECT_TRUE(two["ruleTwo"]["added"].empty() && two["ruleTwo"]["changed"].empty());
}

TEST(RulelibDiff, TextShowsEachDifferenceAsARowWithTheChangedFieldAsOldToNew) {
    const Release release;
    const auto run = Rulelib({"diff", release.Old(), release.New()});
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    for (const char* shown : {
             "category 1 变电站工程建筑: 建筑项目划分.qvgzk5\n",
             "  rule one: 4 entries: 1 added, 1 removed, 1 changed\n",
             "主控楼 → 主控楼三",
             "category 13 变电站工程建筑规则二: 建筑规则二项目划分.qvgzk5\n",
             "  rule two: 4 → 3 entries: 1 removed\n",
             "different: 2 of 2 categories\n",
         }) {
        EXPECT_NE(run.out.find(shown), std::string::npos) << shown << "\n" << run.out;
    }
}

// The keys whose answer changes, in key order, each before and after with
// its entry and that entry's position; keys whose answer stays are left out.
TEST(RulelibDiff, KeysReportEveryAnswerThatChanges) {
    const Release release;
    const std::string keys =
        "主楼;土方;BT1101\n"      // the same entry, another yschild
        "主楼;基础;BT1102\n"      // its entry removed
        "围墙;砖围墙;BT1305\n"    // the same answer
        "站区性建筑;BT1305\r\n"   // the catch-all now answers
        "主要生产建筑;BT1101\n";  // the same answer
    release.dir.Write("keys.txt", keys);
    const auto fromFile = Rulelib(
        {"diff", release.Old(), release.New(), "--keys", Arg(release.dir, "keys.txt"), "--json"});
    const auto fromInput =
        Rulelib({"diff", release.Old(), release.New(), "--keys", "-", "--json"}, keys);
    EXPECT_EQ(fromFile.exitStatus, 1) << fromFile.err;
    EXPECT_EQ(fromInput.out, fromFile.out);

    const auto oneBefore =
        DumpPositions(Arg(release.dir, std::string("old/") + kRuleOneFile), "ruleOne");
    const auto oneAfter =
        DumpPositions(Arg(release.dir, std::string("new/") + kRuleOneFile), "ruleOne");
    const auto twoBefore =
        DumpPositions(Arg(release.dir, std::string("old/") + kRuleTwoFile), "ruleTwo");
    const auto twoAfter =
        DumpPositions(Arg(release.dir, std::string("new/") + kRuleTwoFile), "ruleTwo");
    auto found = [](const char* entry, int position, const json& fields) {
        json answer = {{"found", true}, {"entry", entry}, {"position", position}};
        answer.update(fields);
        return answer;
    };
    const json notFound = {{"found", false}};
    const json expected = {
        {"count", 5},
        {"changed",
         {{{"key", "主楼;土方;BT1101"},
           {"managerType", 1},
           {"lookup", "one"},
           {"before", found("主楼;土方;BT1101", oneBefore.at("主楼;土方;BT1101"),
                            RuleOneFields("主楼", "土方", "BT1101", "主要生产建筑", "主控楼"))},
           {"after", found("主楼;土方;BT1101", oneAfter.at("主楼;土方;BT1101"),
                           RuleOneFields("主楼", "土方", "BT1101", "主要生产建筑", "主控楼三"))}},
          {{"key", "主楼;基础;BT1102"},
           {"managerType", 1},
           {"lookup", "one"},
           {"before", found("主楼;基础;BT1102", oneBefore.at("主楼;基础;BT1102"),
                            RuleOneFields("主楼", "基础", "BT1102", "主要生产建筑", "主控楼"))},
           {"after", notFound}},
          {{"key", "站区性建筑;BT1305"},
           {"managerType", 13},
           {"lookup", "two"},
           {"before", found("站区性建筑;BT13??", twoBefore.at("站区性建筑;BT13??"),
                            {{"ysparent", "站区性建筑"}, {"yschild", "围墙"}, {"qdbm", "BT13??"}})},
           {"after",
            found("站区性建筑;other", twoAfter.at("站区性建筑;other"),
                  {{"ysparent", "站区性建筑"}, {"yschild", "站区其他"}, {"qdbm", "other"}})}}}}};
    EXPECT_EQ(json::parse(fromFile.out)["keys"], expected);
}

// The length of a longest increasing subsequence, the slow and obvious way.
std::size_t LongestIncreasing(const std::vector<int>& values) {
    std::vector<std::size_t> ending(values.size(), 1);
    std::size_t longest = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (values[j] < values[i])
                ending[i] = std::max(ending[i], ending[j] + 1);
        }
        longest = std::max(longest, ending[i]);
    }
    return longest;
}

// Reordering within a bin (the later insertion heads it) and growing the
// bins both change the lookup order of entries that stay. The moved entries
// are as few as can be: those left keep their old order, as dump shows both.
TEST(RulelibDiff, MovedEntriesAreTheFewestWhoseRemovalLeavesTheOldOrder) {
    // Codes scattered over four digits, so that their hashes are too.
    auto code = [](int i) { return "BT" + std::to_string(1000 + i * 389 % 9000); };
    std::string items, reversed, more;
    for (int i = 0; i < 12; ++i) {
        const std::string item = RuleOneItem("p", "c", "主楼", "土方", code(i));
        items += item;
        reversed = item + reversed;
    }
    for (int i = 0; i < 40; ++i)
        more += RuleOneItem("p", "c", "附属", "土方", code(i));
    struct Case {
        const char* what;
        std::string newBody;
    };
    const Case cases[] = {
        {"the same items in reverse document order", reversed},
        {"40 more items: the bins grow", items + more},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::TempDir dir;
        const std::string oldFile = Arg(dir, std::string("old/") + kRuleOneFile);
        const std::string newFile = Arg(dir, std::string("new/") + kRuleOneFile);
        dir.Write(std::string("old/") + kRuleOneFile, BuildingRuleOne(items));
        dir.Write(std::string("new/") + kRuleOneFile, BuildingRuleOne(c.newBody));
        const auto run = Rulelib({"diff", Arg(dir, "old"), Arg(dir, "new"), "--json"});
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        const json diff = json::parse(run.out)["categories"][0]["ruleOne"];
        const auto before = DumpPositions(oldFile, "ruleOne");
        const auto after = DumpPositions(newFile, "ruleOne");
        std::map<int, int> oldByNew;  // new position -> old position, of the kept keys
        for (const auto& [key, position] : after) {
            if (before.count(key))
                oldByNew[position] = before.at(key);
        }
        std::vector<int> all;
        for (const auto& [newPosition, oldPosition] : oldByNew)
            all.push_back(oldPosition);
        for (const json& moved : diff["moved"]) {
            const std::string key = moved["key"];
            EXPECT_EQ(moved["oldPosition"], before.at(key)) << key;
            EXPECT_EQ(moved["newPosition"], after.at(key)) << key;
            oldByNew.erase(after.at(key));
        }
        std::vector<int> stayed;
        for (const auto& [newPosition, oldPosition] : oldByNew)
            stayed.push_back(oldPosition);
        EXPECT_TRUE(std::is_sorted(stayed.begin(), stayed.end()));
        EXPECT_EQ(diff["moved"].size(), all.size() - LongestIncreasing(all));
        EXPECT_FALSE(diff["moved"].empty()) << "the case moves nothing";
    }
}

TEST(OutsideLongestIncreasing, LeavesOutTheFewestValuesAndOfTwoThatSwapTheFirst) {
    struct Row {
        std::vector<std::uint32_t> values;
        std::vector<std::size_t> outside;
    };
    const Row rows[] = {
        {{}, {}},
        {{1, 2, 3, 4}, {}},
        {{2, 1}, {0}},                 // two that trade places: the one now first
        {{1, 3, 2, 4}, {1}},           // the same among others
        {{2, 3, 4, 1}, {3}},           // one moved to the front
        {{4, 1, 2, 3}, {0}},           // one moved to the back
        {{4, 3, 2, 1}, {0, 1, 2}},     // reversed: all but one
        {{1, 5, 2, 6, 3, 7}, {1, 3}},  // two runs interleaved
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.values));
        EXPECT_EQ(inspect::OutsideLongestIncreasing(row.values), row.outside);
    }
}

// A category counts as GetRulesManager selects it: the first file of its
// type in list order. A later file of the type changes nothing; another
// file answering is a difference even when its entries are the same.
TEST(RulelibDiff, ACategoryIsComparedAsTheHostSelectsIt) {
    const std::string body = RuleOneItem("主要生产建筑", "主控楼", "主楼", "土方", "BT1101");
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> newFiles;  // name, body
        int status;
        bool fileChanged;
        std::size_t added;
    };
    const Case cases[] = {
        {"a later file of the type, never selected",
         {{kRuleOneFile, body}, {"建筑项目划分2.qvgzk5", ""}},
         0,
         false,
         0},
        {"the same entries in a file of another name",
         {{"建筑二项目划分.qvgzk5", body}},
         1,
         true,
         0},
        {"an earlier file of the type, now selected",
         {{"建筑0项目划分.qvgzk5", body + RuleOneItem("x", "y", "门", "", "BT1401")},
          {kRuleOneFile, body}},
         1,
         true,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::TempDir dir;
        dir.Write(std::string("old/") + kRuleOneFile, BuildingRuleOne(body));
        for (const auto& [name, newBody] : c.newFiles)
            dir.Write("new/" + name, BuildingRuleOne(newBody));
        const auto run = Rulelib({"diff", Arg(dir, "old"), Arg(dir, "new"), "--json"});
        EXPECT_EQ(run.exitStatus, c.status) << run.err;
        const json category = json::parse(run.out)["categories"][0];
        EXPECT_EQ(category["fileChanged"], c.fileChanged);
        EXPECT_EQ(category["ruleOne"]["added"].size(), c.added);
    }
}

// Files of type 0 hold no entries; they are listed by name, and a change of
// that list is a difference. A category whose file turns unknown is gone:
// all its entries are removed.
TEST(RulelibDiff, FilesOfTypeZeroAreListedNotCompared) {
    qvtest::TempDir dir;
    const std::string body = RuleOneItem("主要生产建筑", "主控楼", "主楼", "土方", "BT1101");
    dir.Write("old/土建项目划分.qvgzk5", RuleDocument("变电站工程", "土建").Raw(body).Utf8());
    dir.Write("same/土建项目划分.qvgzk5", RuleDocument("变电站工程", "土建").Raw("").Utf8());
    dir.Write(std::string("old/") + kRuleOneFile, BuildingRuleOne(body));
    dir.Write("same/" + std::string(kRuleOneFile), BuildingRuleOne(body));
    dir.Write(std::string("unknown/") + kRuleOneFile,
              RuleDocument("变电站工程x", "建筑").Raw(body).Utf8());

    const auto same = Rulelib({"diff", Arg(dir, "old"), Arg(dir, "same")});
    EXPECT_EQ(same.exitStatus, 0) << same.out << same.err;
    EXPECT_NE(same.out.find("  old  土建项目划分.qvgzk5\n"), std::string::npos) << same.out;
    EXPECT_NE(same.out.find("no difference\n"), std::string::npos) << same.out;

    const auto unknown = Rulelib({"diff", Arg(dir, "old"), Arg(dir, "unknown"), "--json"});
    EXPECT_EQ(unknown.exitStatus, 1) << unknown.err;
    const json report = json::parse(unknown.out);
    EXPECT_EQ(report["unknownCategory"], json({{"old", {Listed(dir, "old", "土建项目划分.qvgzk5")}},
                                               {"new", {Listed(dir, "unknown", kRuleOneFile)}},
                                               {"changed", true}}));
    EXPECT_EQ(report["categories"][0]["newPath"], "");
    EXPECT_EQ(report["categories"][0]["ruleOne"]["removed"].size(), 1u);
}

// A file is opened whatever its name and stands for a folder of that file
// alone; the name of a file given alone is not compared.
TEST(RulelibDiff, FilesAreComparedWithFilesAndFolders) {
    const Release release;
    const std::string oldFile = Arg(release.dir, std::string("old/") + kRuleOneFile);
    release.dir.Write("copy.txt", qvtest::ReadFileBytes(release.dir.Path() / "old" /
                                                        qvtest::Utf8Path(kRuleOneFile)));
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{oldFile, Arg(release.dir, "copy.txt")}, 0},
        {{oldFile, Arg(release.dir, std::string("new/") + kRuleOneFile)}, 1},
        // The folder's rule-two category is only in NEW.
        {{oldFile, release.Old()}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const auto run = Rulelib({"diff", c.args[0], c.args[1]});
        EXPECT_EQ(run.exitStatus, c.status) << run.out << run.err;
    }
}

TEST(RulelibDiff, IdenticalLibrariesExitZero) {
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, {"--json"}, {"--keys", "-"}}) {
        std::vector<std::string> args = {"diff", QV_EXAMPLES_DIR, QV_EXAMPLES_DIR};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto run = Rulelib(args, "主控通信楼;土石方工程;BT1101\n站区性建筑;BT1399\n");
        EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
        EXPECT_EQ(run.err, "");
    }
}

TEST(RulelibDiff, JsonMembersComeInTheirFixedOrder) {
    const Release release;
    const auto run = Rulelib({"diff", release.Old(), release.New(), "--keys", "-", "--json"},
                             "主楼;基础;BT1102\n");
    auto names = [](const json& object) {
        std::vector<std::string> keys;
        for (const auto& member : object.items())
            keys.push_back(member.key());
        return keys;
    };
    using Names = std::vector<std::string>;
    const json report = json::parse(run.out);
    EXPECT_EQ(names(report),
              (Names{"old", "new", "categories", "unknownCategory", "keys", "different"}));
    EXPECT_EQ(report["different"], true);
    const json& category = report["categories"][0];
    EXPECT_EQ(names(category), (Names{"managerType", "category", "oldPath", "newPath",
                                      "fileChanged", "ruleOne", "ruleTwo"}));
    EXPECT_EQ(names(category["ruleOne"]),
              (Names{"oldEntries", "newEntries", "added", "removed", "changed", "moved"}));
    EXPECT_EQ(names(report["keys"]["changed"][0]),
              (Names{"key", "managerType", "lookup", "before", "after"}));
}

TEST(RulelibDiff, MissingFolderFileOrKeyListExitsTwo) {
    const Release release;
    const std::string missing = Arg(release.dir, "missing");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"diff", missing, release.New()}, "cannot load \"" + missing + "\""},
        {{"diff", release.Old(), missing}, "cannot load \"" + missing + "\""},
        {{"diff", release.Old(), release.New(), "--keys", missing},
         "cannot read keys from \"" + missing + "\""},
        {{"diff", release.Old()}, "NEW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto run = Rulelib(c.args);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
