// Columns line up on a terminal: Chinese and full-width characters take two
// columns, everything else one.
#include "TextTable.h"

#include <gtest/gtest.h>

namespace {

using rulelib::DisplayWidth;

TEST(TextTable, DisplayWidthCountsWideCharactersTwice) {
    struct Row {
        const char* text;
        std::size_t width;
    };
    const Row rows[] = {
        {"", 0},
        {"BT1101", 6},
        {"变电站", 6},
        {"ＢＴ１", 6},            // full-width forms
        {"　", 2},                // ideographic space
        {"\xF0\xA0\x80\x80", 2},  // U+20000
        {"Ä", 1},
        {"a\xFF", 2},  // a byte that is not UTF-8 takes one column
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(DisplayWidth(row.text), row.width);
    }
}

TEST(TextTable, AlignsColumnsByDisplayWidth) {
    rulelib::TextTable table({"key", "n"});
    table.AlignRight(1);
    table.AddRow({"变电站", "1"});
    table.AddRow({"BT1101x", "12"});
    table.AddRow({"", ""});
    EXPECT_EQ(table.Render(),
              "key       n\n"
              "-------  --\n"
              "变电站    1\n"
              "BT1101x  12\n"
              "\n");
}

}  // namespace
