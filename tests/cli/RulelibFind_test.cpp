// rulelib find: lookups as a host makes them, one JSON line a key.
#include <gtest/gtest.h>

#include "RulelibHarness.h"

namespace {

using json = nlohmann::ordered_json;
using qvtest::Arg;
using qvtest::JsonLines;
using qvtest::Rulelib;

// Every answer ends with the file of the manager that gave it.
const char* const kRuleOneFile = "建筑项目划分.qvgzk5";
const char* const kRuleTwoFile = "建筑规则二项目划分.qvgzk5";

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
    const std::string file = Arg(dir, kRuleOneFile);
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
    const std::string file = Arg(dir, kRuleTwoFile);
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
    const std::string file = Arg(dir, kRuleTwoFile);
    EXPECT_EQ(JsonLines(run.out), (std::vector<json>{
                                      FoundTwo("主要生产建筑;BT1101", "主要生产建筑;BT1101",
                                               "主要生产建筑", "主控楼", "BT1101,BT1102", file),
                                      NotFound("", file),
                                      FoundTwo("站区性建筑;BT1301", "站区性建筑;BT13??",
                                               "站区性建筑", "围墙", "BT13??", file),
                                  }));
}

}  // namespace
