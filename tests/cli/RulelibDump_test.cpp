// SPDX-License-Identifier: MIT
// rulelib dump: one file's entries in the order the lookups scan them.
#include <gtest/gtest.h>

#include "RulelibHarness.h"
#include "platform/classlib/Utf8.h"
#include "support/UnreadableFile.h"

namespace {

using json = nlohmann::ordered_json;
using qvtest::Arg;
using qvtest::Rulelib;

json RuleOne(const char* key, const char* qdparent, const char* qdchild, const char* qdbm,
             const char* ysparent, const char* yschild, bool multichild) {
    return {
        {"key", key},           {"qdparent", qdparent}, {"qdchild", qdchild},      {"qdbm", qdbm},
        {"ysparent", ysparent}, {"yschild", yschild},   {"multichild", multichild}};
}

json RuleTwo(const char* key, const char* ysparent, const char* yschild, const char* qdbm) {
    return {{"key", key}, {"ysparent", ysparent}, {"yschild", yschild}, {"qdbm", qdbm}};
}

// Lookup order, not document order: 门 was filed after 围墙 in the same bin
// and comes first; the key filed twice holds the later element's item.
TEST(RulelibDump, ListsRuleOneEntriesInLookupOrder) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const auto run = Rulelib({"dump", Arg(dir, "建筑项目划分.qvgzk5"), "--json"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const json expected = {
        {"path", Arg(dir, "建筑项目划分.qvgzk5")},
        {"opened", true},
        {"managerType", 1},
        {"category", "变电站工程建筑"},
        {"ruleOne",
         {RuleOne("主楼;土方;BT1101", "主楼", "土方", "BT1101", "主要生产建筑", "主控楼二", false),
          RuleOne("主楼;基础;BT1102", "主楼", "基础", "BT1102", "主要生产建筑", "主控楼", false),
          RuleOne("门;;BT1401", "门", "", "BT1401", "站区性建筑", "大门", false),
          RuleOne("围墙;*;BT13*", "围墙", "*", "BT13*", "站区性建筑", "围墙", false)}},
        {"ruleTwo", json::array()}};
    EXPECT_EQ(json::parse(run.out), expected);
}

// Every code of a list has its own entry; each copy carries the whole list.
TEST(RulelibDump, ListsRuleTwoEntriesWithTheWholeCodeList) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const auto run = Rulelib({"dump", Arg(dir, "建筑规则二项目划分.qvgzk5"), "--json"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const json expected = {
        {"path", Arg(dir, "建筑规则二项目划分.qvgzk5")},
        {"opened", true},
        {"managerType", 13},
        {"category", "变电站工程建筑规则二"},
        {"ruleOne", json::array()},
        {"ruleTwo",
         {RuleTwo("站区性建筑;other", "站区性建筑", "站区其他", "other"),
          RuleTwo("主要生产建筑;BT1101", "主要生产建筑", "主控楼", "BT1101,BT1102"),
          RuleTwo("站区性建筑;BT13??", "站区性建筑", "围墙", "BT13??"),
          RuleTwo("主要生产建筑;BT1102", "主要生产建筑", "主控楼", "BT1101,BT1102")}}};
    EXPECT_EQ(json::parse(run.out), expected);
}

// A file of no known category opens, reports type 0 and holds nothing.
TEST(RulelibDump, UnknownCategoryOpensEmptyWithTypeZero) {
    qvtest::TempDir dir;
    dir.Write("土建项目划分.qvgzk5",
              qvtest::RuleDocument("变电站工程", "土建")
                  .Raw(R"(<item><qd qdparent="a" qdchild="b" qdbm="c"/></item>)")
                  .Utf8());
    const auto run = Rulelib({"dump", Arg(dir, "土建项目划分.qvgzk5"), "--json"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const json out = json::parse(run.out);
    EXPECT_EQ(out["opened"], true);
    EXPECT_EQ(out["managerType"], 0);
    EXPECT_EQ(out["category"], "");
    EXPECT_EQ(out["ruleOne"], json::array());
}

// One record an entry under rule one's fields, which hold rule two's: a
// rule-two entry leaves the others empty. A code list holding a comma is
// quoted; the byte-order mark and CRLF are for spreadsheets.
TEST(RulelibDump, CsvHasOneRecordAnEntryInLookupOrder) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const auto run = Rulelib({"dump", Arg(dir, "建筑规则二项目划分.qvgzk5"), "--csv"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out,
              "\xEF\xBB\xBFrule,#,key,qdparent,qdchild,qdbm,ysparent,yschild,multichild\r\n"
              "two,1,站区性建筑;other,,,other,站区性建筑,站区其他,\r\n"
              "two,2,主要生产建筑;BT1101,,,\"BT1101,BT1102\",主要生产建筑,主控楼,\r\n"
              "two,3,站区性建筑;BT13??,,,BT13??,站区性建筑,围墙,\r\n"
              "two,4,主要生产建筑;BT1102,,,\"BT1101,BT1102\",主要生产建筑,主控楼,\r\n");
}

// The records have no room for "opened": a file that cannot be read gives
// the header row alone, and says so instead of passing for an empty file.
TEST(RulelibDump, CsvOfAFileThatCannotBeReadSaysSo) {
    qvtest::TempDir dir;
    const qvtest::UnreadableFile unreadable(dir);
    const std::string path = classlib::ToUtf8(unreadable.Path());
    const auto run = Rulelib({"dump", path, "--csv"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out,
              "\xEF\xBB\xBFrule,#,key,qdparent,qdchild,qdbm,ysparent,yschild,multichild\r\n");
    EXPECT_EQ(run.err, "rulelib: \"" + path + "\" cannot be read: it holds no entries\n");
}

}  // namespace
