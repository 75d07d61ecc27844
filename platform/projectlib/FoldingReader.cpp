#include "platform/projectlib/FoldingReader.h"

namespace GS2BillCommonToolkit {

namespace {

// The units trimmed from both ends. U+3000 is among them because it
// normalises to a space. None of them is a surrogate, so trimming never
// splits a pair.
bool IsTrimmed(wchar_t unit) noexcept {
    return unit == L' ' || unit == L'\t' || unit == L'\n' || unit == L'\r' || unit == 0x3000;
}

}  // namespace

FoldingReader::FoldingReader(const wchar_t* text, int length) noexcept
    : m_text(text), m_end(text && length > 0 ? static_cast<std::size_t>(length) : 0) {
    while (m_pos < m_end && IsTrimmed(m_text[m_pos]))
        ++m_pos;
    while (m_end > m_pos && IsTrimmed(m_text[m_end - 1]))
        --m_end;
}

}  // namespace GS2BillCommonToolkit
