// SPDX-License-Identifier: MIT
// rulelib driven line by line as a co-process: each line of standard input
// is answered, and the answer flushed, before the next line is written; and
// a reader that goes away stops the tool.
#include <gtest/gtest.h>

#include "Coprocess.h"
#include "RulelibHarness.h"

namespace {

using qvtest::Arg;

TEST(RulelibCoprocess, AnswersEachLineBeforeTheNextIsWritten) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const std::string file = Arg(dir, "建筑规则二项目划分.qvgzk5");
    const std::string fileJson = nlohmann::json(file).dump();
    struct Row {
        std::vector<std::string> args;
        std::vector<std::string> header;  // lines before the first answer
        std::vector<std::pair<std::string, std::string>> exchanges;  // line in, answer out
    };
    const std::vector<Row> rows = {
        {{"find", Arg(dir), "--type", "13", "--two", "--json"},
         {},
         {{"站区性建筑;BT1301\n",
           R"({"key":"站区性建筑;BT1301","found":true,"entry":"站区性建筑;BT13??",)"
           R"("ysparent":"站区性建筑","yschild":"围墙","qdbm":"BT13??","file":)" +
               fileJson + "}\n"},
          {"x\r\n", R"({"key":"x","found":false,"file":)" + fileJson + "}\n"}}},
        {{"find", Arg(dir), "--type", "13", "--two", "-"},
         {"file: " + file + "\n", "key\tentry\tysparent\tyschild\tqdbm\n"},
         {{"x\n", "x\t(not found)\n"},
          {"主要生产建筑;BT1101\n",
           "主要生产建筑;BT1101\t主要生产建筑;BT1101\t主要生产建筑\t主控楼\tBT1101,BT1102\n"}}},
        // Coverage counts the keys it finds; one that finds nothing is
        // named at once, not after the bill.
        {{"coverage", Arg(dir), "--type", "13", "--two", "--json"},
         {},
         {{"x\n", R"({"kind":"not-found","key":"x"})"
                  "\n"},
          {"主要生产建筑;BT1101\ny\r\n", R"({"kind":"not-found","key":"y"})"
                                         "\n"}}},
        {{"match", "BT1?", "--json"},
         {},
         {{"bt12\n", R"({"pattern":"BT1?","text":"bt12","match":true})"
                     "\n"},
          {"BT123\n", R"({"pattern":"BT1?","text":"BT123","match":false})"
                      "\n"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[0] + " " + row.args.back());
        qvtest::Coprocess tool(QV_RULELIB_PATH, row.args);
        ASSERT_TRUE(tool.Started());
        for (const std::string& line : row.header)
            EXPECT_EQ(tool.ReadLine(), line);
        for (const auto& [in, out] : row.exchanges) {
            ASSERT_TRUE(tool.Write(in));
            EXPECT_EQ(tool.ReadLine(), out);
        }
        EXPECT_EQ(tool.Finish(), 1) << tool.Err();
    }
}

// Nobody reads the rest: where the write fails (SIGPIPE ignored on POSIX,
// always on Windows) the tool says so, exits 2 and stops reading its input.
TEST(RulelibCoprocess, AReaderThatGoesAwayMakesAFailedWrite) {
    qvtest::Coprocess tool(QV_RULELIB_PATH, {"match", "x", "--json"}, true);
    ASSERT_TRUE(tool.Started());
    ASSERT_TRUE(tool.Write("x\n"));
    ASSERT_NE(tool.ReadLine(), "");
    tool.CloseOutput();
    EXPECT_TRUE(qvtest::WritesStopWithin(tool, 64 * 1024 * 1024));
    EXPECT_EQ(tool.Finish(), 2);
    EXPECT_EQ(tool.Err().rfind("rulelib: cannot write to standard output: ", 0), 0u) << tool.Err();
}

}  // namespace
