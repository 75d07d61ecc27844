// SPDX-License-Identifier: MIT
// Columns line up on a terminal: Chinese, full-width characters and emoji
// take two columns, combining marks and other characters of no width none,
// everything else one.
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
        // Wide characters a short table of ranges misses.
        {"\xF0\x9F\x9A\x80", 2},  // U+1F680 rocket
        {"\xF0\x9F\xA9\xB0", 2},  // U+1FA70 ballet shoes
        {"\xE2\x98\x94", 2},      // U+2614 umbrella with rain drops
        // Characters of no width of their own.
        {"Cafe\xCC\x81", 4},                  // e + U+0301 combining acute accent
        {"A\xCC\x88", 1},                     // A + U+0308 combining diaeresis
        {"\xE2\x9D\xA4\xEF\xB8\x8F", 1},      // U+2764 + U+FE0F variation selector
        {"\xE8\xBE\xB9\xF3\xA0\x84\x80", 2},  // 边 + U+E0100 ideographic variant
        {"a\xE2\x80\x8B"
         "b",
         2},  // U+200B zero-width space
        // Each emoji of a sequence joined by U+200D zero-width joiner.
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9", 4},
        // Ambiguous width: one column, as outside East Asian locales.
        {"\xCE\xB1\xC2\xA7", 2},  // α §
        // A control character takes the columns of its escape.
        {"\t", 2},
        {"\x01", 4},
        {"\x7F", 4},
        {"\xC2\x85", 6},  // U+0085
        {"\x85", 4},      // a byte that Printable escapes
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

// A combining mark adds no column, a control character in a cell the
// columns of its escape: the columns after them still line up.
TEST(TextTable, AlignsColumnsAfterCombiningMarksAndEscapes) {
    rulelib::TextTable table({"name", "n"});
    for (const char* name : {"Cafe\xCC\x81", "Cafe!", "a\tb"})
        table.AddRow({name, "1"});
    EXPECT_EQ(table.Render(), "name   n\n-----  -\nCafe\xCC\x81   1\nCafe!  1\na\\tb   1\n");
}

}  // namespace
