// Keys and texts from standard input as editors, spreadsheets and shells
// write them: a UTF-8 byte-order mark is dropped, UTF-16 with a byte-order
// mark is decoded, other bytes that are not UTF-8 are kept with one warning,
// and "-" among the arguments stands for the lines of standard input.
#include <gtest/gtest.h>

#include "RulelibHarness.h"

namespace {

using qvtest::Rulelib;

// The answer of match for text, as written: JSON with any lone surrogate
// escaped, which not every JSON reader takes.
std::string Answer(const std::string& textJson, bool match = false) {
    return R"({"pattern":"ab","text":")" + textJson + R"(","match":)" + (match ? "true" : "false") +
           "}\n";
}

TEST(RulelibInput, StandardInputIsDecodedAsItsByteOrderMarkSays) {
    const std::string notUtf8 =
        "rulelib: standard input line 2 is not UTF-8; its bytes are kept as they are, so a key "
        "matches only the same bytes (only the first such line is named)\n";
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

}  // namespace
