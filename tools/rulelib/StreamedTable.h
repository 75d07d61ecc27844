// SPDX-License-Identifier: MIT
// StreamedTable: the aligned columns of the text output (TextTable) for a
// table written as it goes, holding no row. The caller hands every row over
// twice, in the same order: to Measure, which widens the columns, and then
// to Line, which renders it. Output is byte for byte that of a TextTable
// holding the same rows.
#ifndef QVZJQD2YS_TOOLS_STREAMED_TABLE_H
#define QVZJQD2YS_TOOLS_STREAMED_TABLE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rulelib {

class StreamedTable {
  public:
    // No headers: no header line and no rule under it.
    explicit StreamedTable(std::vector<std::string> headers = {});

    void AlignRight(std::size_t column);
    // Cells are UTF-8 as given; each is measured as Printable shows it.
    void Measure(const std::vector<std::string>& cells);

    // The header line and the rule under it, each after indent and ending
    // in '\n'; empty without headers.
    std::string Heading(std::string_view indent = "") const;
    // One measured row, after indent (unless it is empty), ending in '\n'.
    std::string Line(const std::vector<std::string>& cells, std::string_view indent = "") const;

  private:
    void Widen(const std::vector<std::string>& printable);
    std::string RenderLine(const std::vector<std::string>& printable,
                           std::string_view indent) const;

    std::vector<std::string> m_headers;  // as Printable shows them
    std::vector<bool> m_rightAligned;
    std::vector<std::size_t> m_widths;
};

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_STREAMED_TABLE_H
