// SPDX-License-Identifier: MIT
// rulelib find: lookups as a host makes them, one JSON line a key.
#include <gtest/gtest.h>

#include "RulelibHarness.h"

namespace {

using json = nlohmann::ordered_json;
using qvtest::Arg;
using qvtest::JsonLines;
using qvtest::Rulelib;

// Every answer ends with the file of the manager that gave it.
const char* const kRuleOneFileName = "建筑项目划分.qvgzk5";
const char* const kRuleTwoFileName = "建筑规则二项目划分.qvgzk5";

json NotFound(const char* key, const std::string& file) {
    return {{"key", key}, {"found", false}, {"file", file}};
}

json FoundOne(const char* key, const char* entry, const char* qdparent, const char* qdchild,
              const char* qdbm, const char* ysparent, const char* yschild, bool multichild,
              const std::string& file) {
    return {{"key", key},           {"found", true},      {"entry", entry},
            {"qdparent", qdparent}, {"qdchild", qdchild}, {"qdbm", qdbm},
            {"ysparent", ysparent}, {"yschild", yschild}, {"multichild", multichild},
            {"file", file}};
}

json FoundTwo(const char* key, const char* entry, const char* ysparent, const char* yschild,
              const char* qdbm, const std::string& file) {
    return {{"key", key},         {"found", true}, {"entry", entry}, {"ysparent", ysparent},
            {"yschild", yschild}, {"qdbm", qdbm},  {"file", file}};
}

TEST(RulelibFind, RuleOneAnswersEachKeyInInputOrder) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const auto run = Rulelib({"find", Arg(dir), "--type", "1", "--one", "--json",
                              "主楼;基础;BT1102",      // exact
                              "围墙;砖围墙;ｂｔ1305",  // wildcards, width and case folded
                              "主楼;土方;BT1101;m3",   // more segments than the stored key
                              "主楼;土方"});           // fewer: the first entry ends the search
    EXPECT_EQ(run.exitStatus, 1) << "one key is not found";
    const std::string file = Arg(dir, kRuleOneFileName);
    EXPECT_EQ(JsonLines(run.out),
              (std::vector<json>{
                  FoundOne("主楼;基础;BT1102", "主楼;基础;BT1102", "主楼", "基础", "BT1102",
                           "主要生产建筑", "主控楼", false, file),
                  FoundOne("围墙;砖围墙;ｂｔ1305", "围墙;*;BT13*", "围墙", "*", "BT13*",
                           "站区性建筑", "围墙", false, file),
                  FoundOne("主楼;土方;BT1101;m3", "主楼;土方;BT1101", "主楼", "土方", "BT1101",
                           "主要生产建筑", "主控楼二", false, file),
                  NotFound("主楼;土方", file),
              }));
}

TEST(RulelibFind, RuleTwoFullMatchWinsOverTheCatchAll) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const auto run =
        Rulelib({"find", Arg(dir), "--names", "变电站工程", "建筑规则二", "--two", "--json",
                 "站区性建筑;BT1305", "站区性建筑;BT9999", "主要生产建筑;BT1102"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "") << "the names are a category";
    const std::string file = Arg(dir, kRuleTwoFileName);
    EXPECT_EQ(JsonLines(run.out),
              (std::vector<json>{
                  // "站区性建筑;other" comes first in lookup order; the full match still wins.
                  FoundTwo("站区性建筑;BT1305", "站区性建筑;BT13??", "站区性建筑", "围墙", "BT13??",
                           file),
                  FoundTwo("站区性建筑;BT9999", "站区性建筑;other", "站区性建筑", "站区其他",
                           "other", file),
                  FoundTwo("主要生产建筑;BT1102", "主要生产建筑;BT1102", "主要生产建筑", "主控楼",
                           "BT1101,BT1102", file),
              }));
}

// A whole bill from standard input: CRLF line ends are dropped and the empty
// line is the empty key, which no entry here matches.
TEST(RulelibFind, ReadsOneKeyALineFromStandardInput) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const auto run = Rulelib({"find", Arg(dir), "--type", "13", "--two", "--json"},
                             "主要生产建筑;BT1101\r\n\r\n站区性建筑;BT1301\r\n");
    EXPECT_EQ(run.exitStatus, 1);
    const std::string file = Arg(dir, kRuleTwoFileName);
    EXPECT_EQ(JsonLines(run.out), (std::vector<json>{
                                      FoundTwo("主要生产建筑;BT1101", "主要生产建筑;BT1101",
                                               "主要生产建筑", "主控楼", "BT1101,BT1102", file),
                                      NotFound("", file),
                                      FoundTwo("站区性建筑;BT1301", "站区性建筑;BT13??",
                                               "站区性建筑", "围墙", "BT13??", file),
                                  }));
}

// The text output names the file that answered. Keys from the command line
// make one aligned table; keys from standard input are answered as they
// come, in rows separated by tabs.
TEST(RulelibFind, TextOutputNamesTheFileAndStreamsKeysFromStandardInput) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const std::string header = "file: " + Arg(dir, kRuleTwoFileName) + "\n";
    const std::string summary = "2 keys: 1 found, 1 not found\n";
    struct Row {
        std::vector<std::string> keys;
        std::string input;
        std::string out;
    };
    const std::vector<Row> rows = {
        {{"站区性建筑;BT1301", "x"},
         "",
         header +
             "key                entry              ysparent    yschild  qdbm\n"
             "-----------------  -----------------  ----------  -------  ------\n"
             "站区性建筑;BT1301  站区性建筑;BT13??  站区性建筑  围墙     BT13??\n"
             "x                  (not found)\n" +
             summary},
        {{},
         "站区性建筑;BT1301\n\n",
         header +
             "key\tentry\tysparent\tyschild\tqdbm\n"
             "站区性建筑;BT1301\t站区性建筑;BT13??\t站区性建筑\t围墙\tBT13??\n"
             "\t(not found)\n" +
             summary},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys.empty() ? "standard input" : "arguments");
        std::vector<std::string> args = {"find", Arg(dir), "--type", "13", "--two"};
        args.insert(args.end(), row.keys.begin(), row.keys.end());
        const auto run = Rulelib(args, row.input);
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        EXPECT_EQ(run.out, row.out);
    }
}

// For a spreadsheet: a byte-order mark, a header row, CRLF, and a code list
// holding a comma quoted.
TEST(RulelibFind, CsvHasOneRecordAKeyWithTheFileLast) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const std::string file = Arg(dir, kRuleTwoFileName);
    const auto run =
        Rulelib({"find", Arg(dir), "--type", "13", "--two", "--csv"}, "x\n主要生产建筑;BT1102\n");
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_EQ(run.out,
              "\xEF\xBB\xBFkey,found,entry,ysparent,yschild,qdbm,file\r\n"
              "x,no,,,,," +
                  file +
                  "\r\n"
                  "主要生产建筑;BT1102,yes,主要生产建筑;BT1102,主要生产建筑,主控楼,"
                  "\"BT1101,BT1102\"," +
                  file + "\r\n");
    EXPECT_EQ(Rulelib({"find", Arg(dir), "--type", "13", "--two", "--csv", "--json"}).exitStatus,
              2);
}

// A pair of names that is no category selects the manager of type 0, as
// the library does; the tool says so, so that its "not found" does not pass
// for an honest miss.
TEST(RulelibFind, NamesThatAreNoCategorySaySoAndNameTheNearest) {
    const std::string hint = " (the nearest category is \"变电站工程建筑\", --type 1)\n";
    for (const bool typeZero : {true, false}) {
        SCOPED_TRACE(typeZero ? "a file of type 0" : "no file of type 0");
        qvtest::TempDir dir;
        qvtest::WriteBuildingRules(dir);
        if (typeZero)
            dir.Write("土建项目划分.qvgzk5", qvtest::RuleDocument("变电站工程", "土建").Utf8());
        const auto run =
            Rulelib({"find", Arg(dir), "--names", "变电站工程", "建筑x", "--one", "--json", "k"});
        const std::string warning = "rulelib: \"建筑x\" after \"变电站工程\" names no category; ";
        if (typeZero) {
            EXPECT_EQ(run.exitStatus, 1);
            EXPECT_EQ(run.err, warning + "the manager of type 0 answers" + hint);
            EXPECT_EQ(JsonLines(run.out),
                      std::vector<json>{NotFound("k", Arg(dir, "土建项目划分.qvgzk5"))});
        } else {
            EXPECT_EQ(run.exitStatus, 2);
            EXPECT_EQ(run.err,
                      warning + "that selects type 0" + hint +
                          "rulelib: no rules manager for \"变电站工程\" + \"建筑x\" in \"" +
                          Arg(dir) + "\"\n");
        }
    }
}

}  // namespace
