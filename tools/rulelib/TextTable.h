// SPDX-License-Identifier: MIT
// TextTable: aligned columns for the tool's text output, which is for people.
//
// Cells are UTF-8, shown as Printable shows them: a control character in a
// value can neither break the table nor reach the terminal. Columns are
// aligned by display width, not by bytes or characters (DisplayWidth).
// Columns are separated by two spaces; no line ends in spaces.
#ifndef QVZJQD2YS_TOOLS_TEXT_TABLE_H
#define QVZJQD2YS_TOOLS_TEXT_TABLE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "StreamedTable.h"

namespace rulelib {

class TextTable {
  public:
    // No headers: no header line and no rule under it.
    explicit TextTable(std::vector<std::string> headers = {});

    // Numbers read better aligned on the right.
    void AlignRight(std::size_t column);
    // A row with fewer cells than columns is padded with empty cells.
    void AddRow(std::vector<std::string> cells);
    bool IsEmpty() const noexcept { return m_rows.empty(); }

    // Every line ends in '\n'; indent goes before each one.
    std::string Render(std::string_view indent = "") const;

  private:
    StreamedTable m_table;  // the widths, measured as rows are added
    std::vector<std::vector<std::string>> m_rows;
};

// Terminal columns taken by utf8 as Printable shows it, from the Unicode
// character database (utf8proc): 2 for each East Asian wide or full-width
// character (most Chinese text, emoji), 0 for combining marks, variation
// selectors and other characters of no width (the zero-width joiner among
// them), 1 for every other character, ambiguous-width ones included (as
// outside East Asian locales). A control character counts the columns of
// its escape (\t: 2, \x01: 4), a byte that is not valid UTF-8 those of its
// escape or 1 where Printable leaves it. Each code point counts on its own:
// an emoji sequence joined by the zero-width joiner counts each of its
// emoji.
std::size_t DisplayWidth(std::string_view utf8);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_TEXT_TABLE_H
