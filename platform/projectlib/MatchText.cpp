// SPDX-License-Identifier: MIT
#include "platform/projectlib/MatchText.h"

#include "platform/projectlib/FoldingReader.h"

namespace GS2BillCommonToolkit {

MatchText::MatchText(const wchar_t* text, int length) {
    FoldingReader reader(text, length);
    // A surrogate pair yields one code point, so room for every unit always suffices.
    if (reader.UnitsLeft() > kInlineCapacity) {
        m_heap.reset(new char32_t[reader.UnitsLeft()]);
        m_data = m_heap.get();
    }
    char32_t* out = m_data;
    while (!reader.AtEnd())
        *out++ = reader.Next();
    m_size = static_cast<std::size_t>(out - m_data);
}

}  // namespace GS2BillCommonToolkit
