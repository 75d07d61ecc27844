// SPDX-License-Identifier: MIT
#include "platform/projectlib/FoldingReader.h"

namespace GS2BillCommonToolkit {

FoldingReader::FoldingReader(const wchar_t* text, int length) noexcept
    : m_text(text), m_end(text && length > 0 ? static_cast<std::size_t>(length) : 0) {
    while (m_pos < m_end && IsTrimmed(m_text[m_pos]))
        ++m_pos;
    // Bounded by m_pos, so an all-blank text becomes empty.
    while (m_end > m_pos && IsTrimmed(m_text[m_end - 1]))
        --m_end;
}

}  // namespace GS2BillCommonToolkit
