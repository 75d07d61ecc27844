// SPDX-License-Identifier: MIT
// rulelib list: the managers a host gets, in list order, as JSON and as
// text for people, aligned by display width with Chinese text taking two
// columns a character (the sample library's listing is pinned as a golden
// file).
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "RulelibHarness.h"

namespace {

using json = nlohmann::ordered_json;
using qvtest::Arg;
using qvtest::Rulelib;

TEST(RulelibList, ShowsEveryLoadedManagerInListOrder) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    dir.Write("土建项目划分.qvgzk5", qvtest::RuleDocument("变电站工程", "土建").Utf8());
    dir.Write("草稿.qvgzk5", qvtest::RuleDocument::RuleOne().Utf8());
    dir.Write("说明项目划分.txt", "");

    const auto run = Rulelib({"list", Arg(dir), "--json"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const json expected = {{"folder", Arg(dir)},
                           {"managers",
                            {
                                {{"path", Arg(dir, "土建项目划分.qvgzk5")},
                                 {"managerType", 0},
                                 {"category", ""},
                                 {"ruleType", 1},
                                 {"ruleOne", 0},
                                 {"ruleTwo", 0}},
                                {{"path", Arg(dir, "建筑规则二项目划分.qvgzk5")},
                                 {"managerType", 13},
                                 {"category", "变电站工程建筑规则二"},
                                 {"ruleType", 1},
                                 {"ruleOne", 0},
                                 {"ruleTwo", 4}},
                                {{"path", Arg(dir, "建筑项目划分.qvgzk5")},
                                 {"managerType", 1},
                                 {"category", "变电站工程建筑"},
                                 {"ruleType", 1},
                                 {"ruleOne", 4},
                                 {"ruleTwo", 0}},
                            }}};
    EXPECT_EQ(json::parse(run.out), expected);
}

TEST(RulelibList, TextOfTheSampleLibraryMatchesTheGoldenFile) {
    const auto run = Rulelib({"list", QV_EXAMPLES_DIR});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string golden =
        qvtest::ReadFileBytes(qvtest::Utf8Path(QV_TEST_DATA_DIR "/list_examples.txt"));
    ASSERT_FALSE(golden.empty()) << "golden file missing";
    EXPECT_EQ(run.out, golden);
}

// A folder whose name is not UTF-8 is loaded all the same, and its name is
// written with \u escapes for the bytes that are not UTF-8, never as broken
// UTF-8 (which a JSON reader would reject).
TEST(RulelibList, NameThatIsNotUtf8IsWrittenWithEscapes) {
    qvtest::TempDir dir;
    std::error_code failed;
    std::filesystem::create_directory(dir.Path() / qvtest::Utf8Path("规则\xFF"), failed);
    if (failed)
        GTEST_SKIP() << "this file system keeps no name that is not UTF-8";
    dir.Write("规则\xFF/建筑项目划分.qvgzk5", qvtest::RuleDocument::RuleOne().Utf8());

    const auto run = Rulelib({"list", Arg(dir, "规则\xFF"), "--json"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("规则\\udcff\",\"managers\":[{\"path\":"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\\udcff"), std::string::npos);
    EXPECT_EQ(run.out.find('\xFF'), std::string::npos) << "a raw byte that is not UTF-8";
    EXPECT_NE(run.out.find("\"managerType\":1"), std::string::npos);
}

}  // namespace
