// TextTable: aligned columns for the tool's text output, which is for people.
//
// Cells are UTF-8, shown as Printable shows them: a control character in a
// value can neither break the table nor reach the terminal. Columns are aligned by display width,
// not by bytes or characters: an East Asian wide or full-width character (most Chinese text) takes
// two columns of a terminal, everything else one. Columns are separated by two spaces; no line ends
// in spaces.
#ifndef QVZJQD2YS_TOOLS_TEXT_TABLE_H
#define QVZJQD2YS_TOOLS_TEXT_TABLE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
    std::vector<std::size_t> ColumnWidths() const;
    std::string RenderLine(const std::vector<std::string>& cells,
                           const std::vector<std::size_t>& widths) const;

    std::vector<std::string> m_headers;
    std::vector<std::vector<std::string>> m_rows;
    std::vector<bool> m_rightAligned;
};

// Terminal columns taken by utf8: 2 for each wide or full-width character,
// 1 for every other character and for each byte that is not valid UTF-8.
std::size_t DisplayWidth(std::string_view utf8);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_TEXT_TABLE_H
