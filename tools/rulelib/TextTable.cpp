#include "TextTable.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "Console.h"
#include "platform/classlib/Utf8.h"

namespace rulelib {

namespace {

// East Asian Wide (W) and Fullwidth (F) ranges of the Unicode character
// database, merged where adjacent; enough for names and codes in rule files.
struct WideRange {
    std::uint32_t first;
    std::uint32_t last;
};
constexpr WideRange kWideRanges[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},
    {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF}, {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

bool IsWide(std::uint32_t cp) {
    for (const WideRange& range : kWideRanges) {
        if (cp < range.first)
            return false;
        if (cp <= range.last)
            return true;
    }
    return false;
}

}  // namespace

std::size_t DisplayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp = 0;
        const std::size_t length = classlib::Utf8SequenceAt(utf8, i, cp);
        if (length == 0) {
            ++width;
            ++i;
            continue;
        }
        width += IsWide(cp) ? 2u : 1u;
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
