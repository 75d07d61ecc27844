// SPDX-License-Identifier: MIT
// The text output, for people: never a raw control character, whatever a
// value, a key, a pattern or a file name holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Console.h"
#include "RulelibHarness.h"
#include "platform/classlib/Utf8.h"

namespace {

using qvtest::Arg;
using qvtest::Rulelib;

TEST(RulelibText, PrintableEscapesEveryControlCharacterAndNothingElse) {
    struct Row {
        std::string text;
        std::string shown;
    };
    const Row rows[] = {
        {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {std::string("\0\x01\x1b\x1f\x7f", 5), "\\x00\\x01\\x1b\\x1f\\x7f"},
        {"\xC2\x80\xC2\x85\xC2\x9F", "\\u0080\\u0085\\u009f"},  // C1 controls
        {"\x9B[2J", "\\x9b[2J"},  // a lone byte an 8-bit terminal takes for CSI
        {"\xC2\xA0规则\\n\xFF", "\xC2\xA0规则\\n\xFF"},  // passes as it is
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        EXPECT_EQ(rulelib::Printable(row.text), row.shown);
    }
}

// Whether out holds a control character other than the line ends of the
// output itself, raw or as the UTF-8 of a C1 control.
bool HoldsControl(const std::string& out) {
    for (std::size_t i = 0; i < out.size();) {
        std::uint32_t cp = 0;
        const std::size_t length = classlib::Utf8SequenceAt(out, i, cp);
        if (length == 0)
            cp = static_cast<unsigned char>(out[i]);
        if ((cp < 0x20 && cp != '\n') || (cp >= 0x7F && cp <= 0x9F))
            return true;
        i += length == 0 ? 1 : length;
    }
    return false;
}

// An escape sequence in a value, a key or a pattern would set the
// terminal's title; a line feed would break the table.
TEST(RulelibText, ControlCharactersInValuesKeysAndPatternsAreShownEscaped) {
    qvtest::TempDir dir;
    dir.Write("建筑项目划分.qvgzk5",
              qvtest::RuleDocument::RuleOne()
                  .Raw("<item ysparent=\"&#x85;\" yschild=\"a&#10;b\"><qd qdparent=\"P\" "
                       "qdchild=\"C\" qdbm=\"&#27;]0;x&#7;\"/></item>\n")
                  .Utf8());
    dir.MakeFolder("empty");
    const std::string title = "\x1b]0;x\x07";
    const std::string file = Arg(dir, "建筑项目划分.qvgzk5");
    struct Row {
        std::vector<std::string> args;
        std::vector<std::string> shown;  // each in standard output or error
    };
    const std::vector<Row> rows = {
        {{"dump", file}, {"\\x1b]0;x\\x07", "a\\nb", "\\u0085"}},
        {{"check", Arg(dir)}, {"\"\\x1b]0;x\\x07\" holds \";\""}},
        {{"find", Arg(dir), "--type", "1", "--one", "P;C;" + title}, {"P;C;\\x1b]0;x\\x07"}},
        {{"match", title + "*", title + "\t"}, {"pattern \"\\x1b]0;x\\x07*\"", "\\x07\\t\""}},
        {{"dump", file + title}, {"cannot dump \"" + file + "\\x1b]0;x\\x07\": it does not exist"}},
        {{"diff", Arg(dir, "empty"), Arg(dir)}, {"\\x1b]0;x\\x07", "a\\nb"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[0]);
        const auto run = Rulelib(row.args);
        EXPECT_FALSE(HoldsControl(run.out)) << run.out;
        EXPECT_FALSE(HoldsControl(run.err)) << run.err;
        for (const std::string& shown : row.shown)
            EXPECT_NE((run.out + run.err).find(shown), std::string::npos) << run.out << run.err;
    }
}

// Where the file system keeps a line feed in a name, the name shows it
// escaped, and the table of list and the report of check keep their lines.
TEST(RulelibText, LineFeedInAFileNameIsShownEscaped) {
    qvtest::TempDir dir;
    const std::string name = "建筑\n项目划分.qvgzk5";
    std::ofstream(dir.Path() / qvtest::Utf8Path(name), std::ios::binary)
        << qvtest::RuleDocument::RuleOne().Utf8();
    std::error_code failed;
    if (!std::filesystem::is_regular_file(dir.Path() / qvtest::Utf8Path(name), failed))
        GTEST_SKIP() << "this file system keeps no line feed in a name";
    for (const char* command : {"list", "check"}) {
        SCOPED_TRACE(command);
        const auto run = Rulelib({command, Arg(dir)});
        EXPECT_NE(run.out.find("建筑\\n项目划分.qvgzk5"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find(name), std::string::npos) << run.out;
    }
}

}  // namespace
