// SPDX-License-Identifier: MIT
// A diagnostic's column in each unit an editor counts in, on a line that
// holds a multi-byte character and one beyond U+FFFF, whatever the file's
// encoding.
#include <gtest/gtest.h>

#include <string>

#include "CheckInBytes.h"
#include "support/RuleDocument.h"

namespace {

using inspect::ColumnUnit;
using qvtest::RuleDocument;

// Line 3 holds two items with one key; the second, a duplicate, starts
// after 78 characters: 79 UTF-16 units and 83 bytes of UTF-8, as "中" is
// 3 bytes and "😀" 2 units and 4 bytes.
TEST(CheckColumns, ADiagnosticCarriesItsColumnInCharactersUtf16UnitsAndBytes) {
    const std::string item =
        R"(<item ysparent="A" yschild="B"><qd qdparent="中😀" qdchild="Q" qdbm="1"/></item>)";
    const RuleDocument utf8 = RuleDocument("变电站工程", "安装").Raw(item + item + "\n");
    RuleDocument utf16 = RuleDocument("变电站工程", "安装").Raw(item + item + "\n");
    utf16.Undeclared().Prolog("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n");
    for (const std::string& bytes : {utf8.Utf8(), utf16.Utf16Le(), utf16.Utf16Be()}) {
        const inspect::FileReport report = qvtest::CheckInBytes(bytes);
        ASSERT_EQ(qvtest::CodesAndLines(report), "loaded@2 duplicate-key@3");
        const inspect::Diagnostic& duplicate = report.diagnostics[1];
        EXPECT_EQ(duplicate.ColumnIn(ColumnUnit::Character), 79);
        EXPECT_EQ(duplicate.ColumnIn(ColumnUnit::Utf16), 80);
        EXPECT_EQ(duplicate.ColumnIn(ColumnUnit::Byte), 84);
        const inspect::Diagnostic& root = report.diagnostics[0];
        EXPECT_EQ(root.ColumnIn(ColumnUnit::Byte), 1) << "a byte-order mark takes no column";
    }
}

// The strict parser reports a place as a line and a character: the check
// knows it in every unit too.
TEST(CheckColumns, AnXmlErrorCarriesItsColumnInEveryUnit) {
    const std::string bytes = RuleDocument("变电站工程", "安装")
                                  .Raw(R"(<item ysparent="中😀" yschild="&#0;"/>)"
                                       "\n")
                                  .Utf8();
    const inspect::FileReport report = qvtest::CheckInBytes(bytes);
    // In line order the error on line 3 follows the root's loaded info.
    ASSERT_EQ(qvtest::CodesAndLines(report), "loaded@2 no-bill-code@3 xml-error@3");
    const inspect::Diagnostic& error = report.diagnostics[2];
    ASSERT_GT(error.column, 20) << "past the two characters";
    EXPECT_EQ(error.ColumnIn(ColumnUnit::Utf16), error.column + 1);
    EXPECT_EQ(error.ColumnIn(ColumnUnit::Byte), error.column + 5);
}

}  // namespace
