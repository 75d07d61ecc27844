// rulelib driven line by line as a co-process: each line of standard input
// is answered, and the answer flushed, before the next line is written; and
// a reader that goes away stops the tool.
#include <gtest/gtest.h>

#include <csignal>

#include "Coprocess.h"
#include "RulelibHarness.h"

namespace {

using qvtest::Arg;

TEST(RulelibCoprocess, AnswersEachLineBeforeTheNextIsWritten) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const std::string file = Arg(dir, "建筑规则二项目划分.qvgzk5");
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
           R"("ysparent":"站区性建筑","yschild":"围墙","qdbm":"BT13??","file":")" +
               file + "\"}\n"},
          {"x\r\n", R"({"key":"x","found":false,"file":")" + file + "\"}\n"}}},
        {{"find", Arg(dir), "--type", "13", "--two", "-"},
         {"file: " + file + "\n", "key\tentry\tysparent\tyschild\tqdbm\n"},
         {{"x\n", "x\t(not found)\n"},
          {"主要生产建筑;BT1101\n",
           "主要生产建筑;BT1101\t主要生产建筑;BT1101\t主要生产建筑\t主控楼\tBT1101,BT1102\n"}}},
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

// Nobody reads the rest: the tool ends at its next write, by the signal
// where SIGPIPE is left as the default, and otherwise with a message and
// status 2; either way it stops reading its input.
TEST(RulelibCoprocess, AReaderThatGoesAwayStopsTheTool) {
    const std::string keys(64 * 1024, '\n');
    for (const bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "SIGPIPE ignored" : "SIGPIPE as the default");
        qvtest::Coprocess tool(QV_RULELIB_PATH, {"match", "x", "--json"}, ignored);
        ASSERT_TRUE(tool.Started());
        ASSERT_TRUE(tool.Write("x\n"));
        ASSERT_NE(tool.ReadLine(), "");
        tool.CloseOutput();
        int written = 0;
        while (written < 1024 && tool.Write(keys))
            ++written;
        EXPECT_LT(written, 1024) << "64 MB of input read after the reader left";
        if (ignored) {
            EXPECT_EQ(tool.Finish(), 2);
            EXPECT_EQ(tool.Err(), "rulelib: cannot write to standard output: Broken pipe\n");
        } else {
            EXPECT_EQ(tool.Finish(), 128 + SIGPIPE);
            EXPECT_EQ(tool.Err(), "");
        }
    }
}

}  // namespace
