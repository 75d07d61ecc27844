// SPDX-License-Identifier: MIT
#include "StreamedTable.h"

#include <algorithm>
#include <utility>

#include "Console.h"
#include "TextTable.h"

namespace rulelib {

namespace {

std::vector<std::string> PrintableCells(const std::vector<std::string>& cells) {
    std::vector<std::string> shown;
    shown.reserve(cells.size());
    for (const std::string& cell : cells)
        shown.push_back(Printable(cell));
    return shown;
}

}  // namespace

StreamedTable::StreamedTable(std::vector<std::string> headers)
    : m_headers(PrintableCells(headers)), m_rightAligned(m_headers.size(), false) {
    m_widths.assign(m_headers.size(), 0);
    Widen(m_headers);
}

void StreamedTable::AlignRight(std::size_t column) {
    if (column >= m_rightAligned.size())
        m_rightAligned.resize(column + 1, false);
    m_rightAligned[column] = true;
}

void StreamedTable::Measure(const std::vector<std::string>& cells) {
    Widen(PrintableCells(cells));
}

void StreamedTable::Widen(const std::vector<std::string>& printable) {
    if (printable.size() > m_widths.size())
        m_widths.resize(printable.size(), 0);
    for (std::size_t c = 0; c < printable.size(); ++c)
        m_widths[c] = std::max(m_widths[c], DisplayWidth(printable[c]));
}

std::string StreamedTable::Heading(std::string_view indent) const {
    if (m_headers.empty())
        return std::string();
    std::vector<std::string> rule;
    for (std::size_t width : m_widths)
        rule.emplace_back(width, '-');
    return RenderLine(m_headers, indent) + RenderLine(rule, indent);
}

std::string StreamedTable::Line(const std::vector<std::string>& cells,
                                std::string_view indent) const {
    return RenderLine(PrintableCells(cells), indent);
}

std::string StreamedTable::RenderLine(const std::vector<std::string>& printable,
                                      std::string_view indent) const {
    std::string line;
    bool first = true;
    for (std::size_t c = 0; c < m_widths.size(); ++c) {
        // A column empty in every row takes no room at all.
        if (m_widths[c] == 0)
            continue;
        const std::string empty;
        const std::string& cell = c < printable.size() ? printable[c] : empty;
        const std::string padding(m_widths[c] - DisplayWidth(cell), ' ');
        if (!first)
            line += "  ";
        first = false;
        const bool right = c < m_rightAligned.size() && m_rightAligned[c];
        line += right ? padding + cell : cell + padding;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    std::string out;
    if (!line.empty())
        out += indent;
    out += line;
    out += '\n';
    return out;
}

}  // namespace rulelib
