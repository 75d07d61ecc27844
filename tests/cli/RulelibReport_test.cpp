// SPDX-License-Identifier: MIT
// rulelib report from the command line: its usage, where the page goes, and
// that no value from a file reaches the page as markup. What the page shows
// is tested in a browser (report/report_browser_test.py).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulelibHarness.h"

namespace {

using qvtest::Arg;
using qvtest::Rulelib;

TEST(RulelibReport, RefusesASelectionWithoutABillAndABillWithoutOne) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const std::string rules = Arg(dir);
    const std::string bill = Arg(dir, "bill.txt");
    dir.Write("bill.txt", "主楼;土方;BT1101\n");
    struct Row {
        std::vector<std::string> args;
        const char* says;
    };
    const Row rows[] = {
        {{"report", rules, "--type", "1"}, "only with --keys"},
        {{"report", rules, "--two"}, "only with --keys"},
        {{"report", rules, "--keys", bill, "--one"}, "needs --type N or --names"},
        {{"report", rules, "--keys", bill, "--type", "1"}, "needs --one or --two"},
        {{"report", rules, "--keys", Arg(dir, "none.txt"), "--type", "1", "--one"},
         "does not exist"},
        {{"report", rules, "--keys", bill, "--type", "7", "--one"}, "no rules manager"},
        {{"report", Arg(dir, "missing")}, "does not exist"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.back());
        const auto result = Rulelib(row.args);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(row.says), std::string::npos) << result.err;
    }
}

TEST(RulelibReport, WritesTheSamePageToAFileAsToStandardOutput) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    dir.MakeFolder("out");
    const auto toStdout = Rulelib({"report", Arg(dir)});
    ASSERT_EQ(toStdout.exitStatus, 0) << toStdout.err;
    const auto toFile = Rulelib({"report", Arg(dir), "-o", Arg(dir, "out/页.html")});
    ASSERT_EQ(toFile.exitStatus, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(qvtest::ReadFileBytes(qvtest::Utf8Path(Arg(dir, "out/页.html"))), toStdout.out);
    EXPECT_EQ(toStdout.out.rfind("<!DOCTYPE html>\n", 0), 0u);
    const auto cannot = Rulelib({"report", Arg(dir), "-o", Arg(dir, "no/such/folder.html")});
    EXPECT_EQ(cannot.exitStatus, 2);
    EXPECT_NE(cannot.err.find("cannot write"), std::string::npos) << cannot.err;
}

TEST(RulelibReport, FoldsAwayTheEntriesOfAFileAHostNeverGets) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    dir.Write("另一建筑项目划分.qvgzk5",
              "<rulelib xm=\"变电站工程\" lx=\"建筑\"><item ysparent=\"p\" yschild=\"c\">"
              "<qd qdparent=\"a\" qdchild=\"b\" qdbm=\"BT9\"/></item></rulelib>");
    const auto result = Rulelib({"report", Arg(dir)});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const auto count = [&result](const std::string& text) {
        std::size_t n = 0;
        for (auto at = result.out.find(text); at != std::string::npos;
             at = result.out.find(text, at + 1))
            ++n;
        return n;
    };
    // Three files with entries, one of which loses its category to another.
    EXPECT_EQ(count("<section class=\"category\""), 3u);
    EXPECT_EQ(count("<details class=\"folded\">"), 1u);
    EXPECT_EQ(count("(<code>category-not-selected</code>): a host never gets it"), 1u);
}

TEST(RulelibReport, KeepsHostileValuesOutOfTheMarkup) {
    qvtest::TempDir dir;
    dir.Write("建筑项目划分.qvgzk5",
              "<rulelib xm=\"变电站工程\" lx=\"建筑\">"
              "<item ysparent=\"&lt;/script&gt;&lt;script&gt;qvPwned=1\" "
              "yschild=\"&lt;img src=x onerror=qvPwned=2&gt;\" multichild=\"0\">"
              "<qd qdparent=\"javascript:qvPwned=3\" qdchild=\"&quot;'&amp;\" qdbm=\"BT1\"/>"
              "</item></rulelib>");
    const auto result = Rulelib({"report", Arg(dir), "--title", "<b>\"t\"</b>"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    for (const char* markup : {"<script>qv", "</script><script>qv", "<img", "<b>", "href=\"java"})
        EXPECT_EQ(result.out.find(markup), std::string::npos) << markup;
    EXPECT_NE(result.out.find("\\u003c/script\\u003e\\u003cscript\\u003eqvPwned=1"),
              std::string::npos);
    EXPECT_NE(result.out.find("<title>&lt;b&gt;&quot;t&quot;&lt;/b&gt;</title>"),
              std::string::npos);
}

// The source view's lines are the file's as check reads them: in the
// encoding the reader detects, split where positions count line ends, with
// the text output's escapes for what is no character and tabs kept.
TEST(RulelibReport, CarriesEachFileInTheEncodingCheckReadsItIn) {
    static const char kUtf16le[] =
        "\xff\xfe<\0a\0>\0\r\0\n\0\t\0<\0b\0/\0>\0\r\0<\0!\0-\0-\0\x00\xd8-\0-\0>\0\n\0";
    static const char kUtf16be[] = "\0<\0a\0/\0>";
    const std::string utf16le(kUtf16le, sizeof kUtf16le - 1);
    const std::string utf16be(kUtf16be, sizeof kUtf16be - 1);
    const struct {
        const char* name;
        std::string bytes;
        const char* lines;
    } cases[] = {
        {"UTF-16LE with a lone surrogate", utf16le,
         "[\"\\u003ca\\u003e\",\"\\u0009\\u003cb/\\u003e\",\"\\u003c!--\\\\ud800--\\u003e\"]"},
        {"UTF-16BE by its first bytes", utf16be, "[\"\\u003ca/\\u003e\"]"},
        {"UTF-8 with a byte that is not UTF-8", "<a>\xff</a>\n\n",
         "[\"\\u003ca\\u003e\\\\xff\\u003c/a\\u003e\",\"\"]"},
        {"Latin-1 as declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\xe9</a>",
         "[\"\\u003c?xml version=\\\"1.0\\\" encoding=\\\"ISO-8859-1\\\"?\\u003e\","
         "\"\\u003ca\\u003e\xc3\xa9\\u003c/a\\u003e\"]"},
    };
    for (const auto& c : cases) {
        qvtest::TempDir dir;
        dir.Write("建筑项目划分.qvgzk5", c.bytes);
        const auto result = Rulelib({"report", Arg(dir)});
        ASSERT_EQ(result.exitStatus, 0) << c.name << ": " << result.err;
        const std::string open = "<script type=\"application/json\" id=\"source-1\">";
        const auto from = result.out.find(open);
        ASSERT_NE(from, std::string::npos) << c.name;
        const auto to = result.out.find("</script>", from);
        EXPECT_EQ(result.out.substr(from + open.size(), to - from - open.size()), c.lines)
            << c.name;
    }
}

}  // namespace
