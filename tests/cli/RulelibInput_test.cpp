// SPDX-License-Identifier: MIT
// Keys and texts from standard input as editors, spreadsheets and shells
// write them: a UTF-8 byte-order mark is dropped, UTF-16 with a byte-order
// mark is decoded, other bytes that are not UTF-8 are kept with one warning,
// and "-" among the arguments stands for the lines of standard input. A file
// of keys is read the same way.
#include <gtest/gtest.h>

#include "Console.h"
#include "RulelibHarness.h"
#include "platform/classlib/Utf8.h"

namespace {

using qvtest::Arg;
using qvtest::Rulelib;

const std::string kNotUtf8 =
    " is not UTF-8; its bytes are kept as they are, so a key matches only the same bytes (only "
    "the first such line is named)\n";

// The answer of match for text, as written: JSON with any lone surrogate
// escaped, which not every JSON reader takes.
std::string Answer(const std::string& textJson, bool match = false) {
    return R"({"pattern":"ab","text":")" + textJson + R"(","match":)" + (match ? "true" : "false") +
           "}\n";
}

TEST(RulelibInput, StandardInputIsDecodedAsItsByteOrderMarkSays) {
    const std::string notUtf8 = "rulelib: standard input line 2" + kNotUtf8;
    struct Row {
        const char* name;
        std::vector<std::string> texts;
        std::string input;
        std::string out;
        std::string err;
    };
    const std::vector<Row> rows = {
        {"CSV UTF-8 of a spreadsheet",
         {},
         "\xEF\xBB\xBF"
         "ab\r\n站\r\n",
         Answer("ab", true) + Answer("站"),
         ""},
        {"UTF-16LE of a Windows shell",
         {},
         qvtest::Utf16WithMark(u"ab\r\n站\r\n", true),
         Answer("ab", true) + Answer("站"),
         ""},
        {"UTF-16BE",
         {},
         qvtest::Utf16WithMark(u"站\nab", false),
         Answer("站") + Answer("ab", true),
         ""},
        {"GBK",
         {},
         "ok\n\xB1\xE4\n\xB5\xE7\n",
         Answer("ok") + Answer("\\udcb1\\udce4") + Answer("\\udcb5\\udce7"),
         notUtf8},
        {"- among the arguments",
         {"x", "-", "y"},
         "ab\n",
         Answer("x") + Answer("ab", true) + Answer("y"),
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = {"match", "ab", "--json"};
        args.insert(args.end(), row.texts.begin(), row.texts.end());
        const auto run = Rulelib(args, row.input);
        EXPECT_EQ(run.out, row.out);
        EXPECT_EQ(run.err, row.err);
        EXPECT_EQ(run.exitStatus, 1);
    }
}

// A list of keys in a file, such as the keys of diff: opened by its UTF-8
// name (by its UTF-16 name on Windows), read as standard input is, and
// named in the warning.
TEST(RulelibInput, AKeyFileIsOpenedByItsNameAndNamedInTheWarning) {
    qvtest::TempDir dir;
    dir.Write("清单.txt", "a\r\n\xFF\n\xFE");
    const std::string path = Arg(dir, "清单.txt");
    std::vector<std::string> lines;
    const auto keep = [&](const CString& line) { lines.push_back(classlib::ToUtf8(line)); };
    testing::internal::CaptureStderr();
    EXPECT_TRUE(rulelib::ForEachLineOf(path, keep));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "rulelib: \"" + path + "\" line 2" + kNotUtf8);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "\xFF", "\xFE"}));
    EXPECT_FALSE(rulelib::ForEachLineOf(Arg(dir, "没有.txt"), keep));
}

}  // namespace
