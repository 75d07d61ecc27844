// rulelib check: per file what the library does with it, and the mistakes
// a rule author wants to hear about, each named by its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulelibHarness.h"

namespace {

using json = nlohmann::ordered_json;
using qvtest::Arg;
using qvtest::RuleFile;
using qvtest::Rulelib;

// One file of the report: name, status, type, and "severity@line" for each
// diagnostic with the words its message must hold.
struct ExpectedFile {
    std::string name;
    std::string status;
    int managerType;
    std::vector<std::pair<std::string, std::string>> diagnostics;
};

void WriteProblemFolder(const qvtest::TempDir& dir) {
    dir.Write("说明.txt", "");
    dir.Write("草稿.qvgzk5", RuleFile("变电站工程", "建筑", ""));
    dir.Write("坏项目划分.qvgzk5", "<rulelib xm=\"变电站工程\" lx=\"建筑\">\n<item>\n</rulelib>\n");
    dir.Write("土建项目划分.qvgzk5", RuleFile("变电站工程", "土建", ""));
    dir.Write("安装项目划分.qvgzk5",
              RuleFile("变电站工程", "安装",
                       R"(<item ysparent="y"><qd qdparent="A" qdchild="B" qdbm="1"/></item>
<item ysparent="z"><qd qdparent="A" qdchild="B" qdbm="1"/></item>
<item ysparent="x"/>
<item>
  <qd qdparent="C" qdchild="D" qdbm="2"/>
  <qd qdparent="C" qdchild="E" qdbm="3"/>
</item>
<item><qd qdparent="F;G" qdchild="H" qdbm=" 4"/></item>
)"));
    dir.Write("安装规则二项目划分.qvgzk5", RuleFile("通信站工程", "安装规则二",
                                                    R"(<item ysparent="P" qdbm="1，2"/>
<item ysparent="P" qdbm=",,"/>
<item ysparent="P" qdbm="5, 6"/>
<item ysparent="P" qdbm="7,8,7"/>
<item ysparent="P" qdbm="5"/>
<item ysparent="Q;R" qdbm="9"/>
)"));
    dir.Write("建筑项目划分.qvgzk5", RuleFile("变电站工程", "建筑", ""));
    dir.Write("建筑项目划分副本.qvgzk5", RuleFile("变电站工程", "建筑", ""));
}

TEST(RulelibCheck, ReportsEveryFileWithWhatTheLibraryDoesAndLikelyMistakes) {
    qvtest::TempDir dir;
    WriteProblemFolder(dir);
    const auto run = Rulelib({"check", Arg(dir), "--json"});
    EXPECT_EQ(run.exitStatus, 1) << "an unreadable file and an unknown category are errors";

    const std::vector<ExpectedFile> expected = {
        {"土建项目划分.qvgzk5",
         "unknown-category",
         0,
         {{"error@2", "nearest known category is \"变电站工程建筑\" (type 1)"}}},
        {"坏项目划分.qvgzk5", "unreadable", 0, {{"error@3", "not readable as XML"}}},
        {"安装规则二项目划分.qvgzk5",
         "loaded",
         16,
         {{"info@2", "rule-two layout"},
          {"warning@3", "full-width comma"},
          {"warning@4", "yields no code"},
          {"warning@5", "\" 6\" has leading or trailing spaces"},
          {"warning@6", "filed twice by this element's own list"},
          {"warning@7", "replaces the one at line 5"},
          {"warning@8", "3 segments, not 2"}}},
        {"安装项目划分.qvgzk5",
         "loaded",
         2,
         {{"info@2", "rule-one layout"},
          {"warning@4", "replaces the one at line 3"},
          {"warning@5", "filed under the key \";;\""},
          {"warning@6", "only the last one (line 8) counts"},
          {"warning@10", "4 segments, not 3"},
          {"warning@10", "\" 4\" has leading or trailing spaces"}}},
        {"建筑项目划分.qvgzk5", "loaded", 1, {{"info@2", "0 rule-one entries"}}},
        {"建筑项目划分副本.qvgzk5",
         "loaded",
         1,
         {{"info@2", "rule-one layout"},
          {"warning@0", "also that of \"建筑项目划分.qvgzk5\", listed earlier"}}},
        {"草稿.qvgzk5", "skipped", 0, {{"info@0", "lacks \"项目划分\""}}},
        {"说明.txt", "skipped", 0, {{"info@0", "the extension is \".txt\""}}},
    };
    const json files = json::parse(run.out)["files"];
    ASSERT_EQ(files.size(), expected.size()) << run.out;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ExpectedFile& want = expected[i];
        SCOPED_TRACE(want.name);
        const json& file = files[i];
        EXPECT_EQ(file["path"], Arg(dir, want.name));
        EXPECT_EQ(file["status"], want.status);
        EXPECT_EQ(file["managerType"], want.managerType);
        ASSERT_EQ(file["diagnostics"].size(), want.diagnostics.size()) << file.dump();
        for (std::size_t d = 0; d < want.diagnostics.size(); ++d) {
            const json& got = file["diagnostics"][d];
            EXPECT_EQ(
                got["severity"].get<std::string>() + "@" + std::to_string(got["line"].get<int>()),
                want.diagnostics[d].first);
            EXPECT_NE(got["message"].get<std::string>().find(want.diagnostics[d].second),
                      std::string::npos)
                << got["message"];
        }
    }
}

// Machine-written files often hold everything on one line: the elements
// that file one key are still told apart, by their number.
TEST(RulelibCheck, ElementsOnOneLineAreToldApartByNumber) {
    qvtest::TempDir dir;
    dir.Write("规则二项目划分.qvgzk5",
              R"(<rulelib xm="变电站工程" lx="建筑规则二"><item ysparent="P" qdbm="1,2,1"/>)"
              R"(<item ysparent="P" qdbm="2"/></rulelib>)");
    const auto run = Rulelib({"check", Arg(dir), "--json"});
    const json diagnostics = json::parse(run.out)["files"][0]["diagnostics"];
    ASSERT_EQ(diagnostics.size(), 3u) << run.out;
    EXPECT_NE(diagnostics[1]["message"].get<std::string>().find("this element's own list"),
              std::string::npos);
    EXPECT_NE(
        diagnostics[2]["message"].get<std::string>().find("replaces the one at line 1 (item 1)"),
        std::string::npos)
        << diagnostics[2]["message"];
}

TEST(RulelibCheck, StrictFailsOnWarningsAlone) {
    qvtest::TempDir clean;
    clean.Write(
        "建筑项目划分.qvgzk5",
        RuleFile("变电站工程", "建筑", R"(<item><qd qdparent="A" qdchild="B" qdbm="1"/></item>)"));
    qvtest::TempDir warned;
    warned.Write("建筑项目划分.qvgzk5", RuleFile("变电站工程", "建筑", R"(<item ysparent="x"/>)"));

    EXPECT_EQ(Rulelib({"check", Arg(clean), "--strict"}).exitStatus, 0);
    EXPECT_EQ(Rulelib({"check", Arg(warned)}).exitStatus, 0);
    EXPECT_EQ(Rulelib({"check", Arg(warned), "--strict"}).exitStatus, 1);
}

}  // namespace
