#include "TextTable.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <utf8proc.h>

#include "Console.h"
#include "inspect/Text.h"

namespace rulelib {

std::size_t DisplayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp = 0;
        const std::size_t length = inspect::Utf8SequenceAt(utf8, i, cp);
        const auto codePoint = static_cast<utf8proc_int32_t>(cp);
        if (length == 0 || utf8proc_category(codePoint) == UTF8PROC_CATEGORY_CC) {
            // Printable shows a control character, and a byte that is not
            // UTF-8, as an escape of ASCII characters or as the one
            // character a terminal puts in its place.
            const std::size_t shown = length == 0 ? 1 : length;
            width += Printable(utf8.substr(i, shown)).size();
            i += shown;
            continue;
        }
        width += static_cast<std::size_t>(utf8proc_charwidth(codePoint));
        i += length;
    }
    return width;
}

TextTable::TextTable(std::vector<std::string> headers)
    : m_headers(std::move(headers)), m_rightAligned(m_headers.size(), false) {
    for (std::string& header : m_headers)
        header = Printable(header);
}

void TextTable::AlignRight(std::size_t column) {
    if (column >= m_rightAligned.size())
        m_rightAligned.resize(column + 1, false);
    m_rightAligned[column] = true;
}

void TextTable::AddRow(std::vector<std::string> cells) {
    for (std::string& cell : cells)
        cell = Printable(cell);
    m_rows.push_back(std::move(cells));
}

std::vector<std::size_t> TextTable::ColumnWidths() const {
    std::vector<std::size_t> widths(m_headers.size(), 0);
    const auto widen = [&widths](const std::vector<std::string>& cells) {
        if (cells.size() > widths.size())
            widths.resize(cells.size(), 0);
        for (std::size_t c = 0; c < cells.size(); ++c)
            widths[c] = std::max(widths[c], DisplayWidth(cells[c]));
    };
    widen(m_headers);
    for (const auto& row : m_rows)
        widen(row);
    return widths;
}

std::string TextTable::RenderLine(const std::vector<std::string>& cells,
                                  const std::vector<std::size_t>& widths) const {
    std::string line;
    bool first = true;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        // A column empty in every row takes no room at all.
        if (widths[c] == 0)
            continue;
        const std::string empty;
        const std::string& cell = c < cells.size() ? cells[c] : empty;
        const std::string padding(widths[c] - DisplayWidth(cell), ' ');
        if (!first)
            line += "  ";
        first = false;
        const bool right = c < m_rightAligned.size() && m_rightAligned[c];
        line += right ? padding + cell : cell + padding;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

std::string TextTable::Render(std::string_view indent) const {
    const std::vector<std::size_t> widths = ColumnWidths();
    std::string out;
    const auto emit = [&](const std::string& line) {
        if (!line.empty())
            out += indent;
        out += line;
        out += '\n';
    };
    if (!m_headers.empty()) {
        emit(RenderLine(m_headers, widths));
        std::vector<std::string> rule;
        for (std::size_t width : widths)
            rule.emplace_back(width, '-');
        emit(RenderLine(rule, widths));
    }
    for (const auto& row : m_rows)
        emit(RenderLine(row, widths));
    return out;
}

}  // namespace rulelib
