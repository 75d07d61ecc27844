// SPDX-License-Identifier: MIT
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

TextTable::TextTable(std::vector<std::string> headers) : m_table(std::move(headers)) {}

void TextTable::AlignRight(std::size_t column) {
    m_table.AlignRight(column);
}

void TextTable::AddRow(std::vector<std::string> cells) {
    m_table.Measure(cells);
    m_rows.push_back(std::move(cells));
}

std::string TextTable::Render(std::string_view indent) const {
    std::string out = m_table.Heading(indent);
    for (const auto& row : m_rows)
        out += m_table.Line(row, indent);
    return out;
}

}  // namespace rulelib
