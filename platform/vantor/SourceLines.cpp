// SPDX-License-Identifier: MIT
#include "platform/vantor/SourceLines.h"

namespace vantor {
namespace access {

namespace {

// Bytes pugixml writes for a code point. Code points above U+10FFFF, which
// only a UTF-32 file can hold, still take four.
std::ptrdiff_t Utf8Length(std::uint32_t cp) noexcept {
    if (cp < 0x80)
        return 1;
    if (cp < 0x800)
        return 2;
    if (cp < 0x10000)
        return 3;
    return 4;
}

bool IsSurrogate(std::uint32_t unit) noexcept {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

}  // namespace

SourcePosition SourceLines::PositionAt(std::ptrdiff_t offset) const noexcept {
    if (offset < 0)
        return {};
    Cursor c = offset >= m_cursor.converted ? m_cursor : Cursor();
    while (c.converted < offset) {
        Step step;
        if (!NextStep(c.source, step))
            break;
        Advance(c, step);
    }
    m_cursor = c;
    return {c.line, c.column, c.utf16Column, c.byteColumn};
}

SourcePosition SourceLines::PositionAtColumn(int line, int column) const noexcept {
    if (line <= 0 || column <= 0)
        return {};
    const bool ahead = m_cursor.line < line || (m_cursor.line == line && m_cursor.column <= column);
    Cursor c = ahead ? m_cursor : Cursor();
    while (c.line < line || (c.line == line && c.column < column)) {
        Step step;
        if (!NextStep(c.source, step))
            break;
        const bool lineEnd = step.codePoint == '\r' || step.codePoint == '\n';
        if (lineEnd && c.line == line)
            break;
        Advance(c, step);
    }
    m_cursor = c;
    if (c.line != line)
        return {};
    const int beyond = column - c.column;
    return {line, column, c.utf16Column + beyond, c.byteColumn + beyond};
}

void SourceLines::Advance(Cursor& c, const Step& step) const noexcept {
    if (step.codePoint == '\r' || (step.codePoint == '\n' && !c.afterCr)) {
        ++c.line;
        c.column = c.utf16Column = c.byteColumn = 1;
    } else if (step.codePoint != '\n') {
        // A UTF-8 file is stepped byte by byte: each byte but those of the
        // byte-order mark is a byte of the line, and a lead byte of four
        // (0xF0 up) begins a character beyond U+FFFF.
        const bool utf8 = step.sourceBytes == 1 && m_encoding != pugi::encoding_latin1;
        const bool starts = StartsCharacter(c.source, step);
        if (starts) {
            ++c.column;
            c.utf16Column += (utf8 ? step.codePoint >= 0xF0 : step.codePoint >= 0x10000) ? 2 : 1;
        }
        if (utf8)
            c.byteColumn += InByteOrderMark(c.source) ? 0 : 1;
        else if (starts)
            c.byteColumn +=
                static_cast<int>(IsSurrogate(step.codePoint) ? 3 : Utf8Length(step.codePoint));
    }
    c.afterCr = step.codePoint == '\r';
    c.source += step.sourceBytes;
    c.converted += step.convertedBytes;
}

bool SourceLines::StartsCharacter(std::size_t pos, const Step& step) const noexcept {
    if (step.sourceBytes > 1 || m_encoding == pugi::encoding_latin1)
        return !(pos == 0 && step.codePoint == 0xFEFF);
    // UTF-8 is stepped through byte by byte: only a byte that is no
    // continuation starts a character, and the byte-order mark none.
    return !InByteOrderMark(pos) && (step.codePoint & 0xC0) != 0x80;
}

bool SourceLines::InByteOrderMark(std::size_t pos) const noexcept {
    const bool bom = m_size >= 3 && m_data[0] == 0xEF && m_data[1] == 0xBB && m_data[2] == 0xBF;
    return bom && pos < 3;
}

bool SourceLines::NextStep(std::size_t pos, Step& step) const noexcept {
    switch (m_encoding) {
        case pugi::encoding_utf16_le:
        case pugi::encoding_utf16_be:
            return Utf16Step(pos, step);
        case pugi::encoding_utf32_le:
        case pugi::encoding_utf32_be:
            return Utf32Step(pos, step);
        default:
            break;
    }
    if (pos >= m_size)
        return false;
    const std::uint32_t byte = m_data[pos];
    // Latin-1 bytes from 0x80 up become two bytes; UTF-8 is parsed as it is.
    const bool widened = m_encoding == pugi::encoding_latin1 && byte >= 0x80;
    step = Step{byte, 1, widened ? 2 : 1};
    return true;
}

// pugixml drops a surrogate that is not part of a pair.
bool SourceLines::Utf16Step(std::size_t pos, Step& step) const noexcept {
    if (m_size < 2 || pos > m_size - 2)
        return false;
    const std::uint32_t unit = Unit(pos, 2);
    if (unit >= 0xD800 && unit < 0xDC00 && pos + 4 <= m_size) {
        const std::uint32_t low = Unit(pos + 2, 2);
        if (low >= 0xDC00 && low <= 0xDFFF) {
            step = Step{0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), 4, 4};
            return true;
        }
    }
    step = Step{unit, 2, IsSurrogate(unit) ? 0 : Utf8Length(unit)};
    return true;
}

bool SourceLines::Utf32Step(std::size_t pos, Step& step) const noexcept {
    if (m_size < 4 || pos > m_size - 4)
        return false;
    const std::uint32_t unit = Unit(pos, 4);
    step = Step{unit, 4, Utf8Length(unit)};
    return true;
}

std::uint32_t SourceLines::Unit(std::size_t pos, std::size_t width) const noexcept {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const std::size_t at = LittleEndian() ? pos + width - 1 - i : pos + i;
        value = value << 8 | m_data[at];
    }
    return value;
}

bool SourceLines::LittleEndian() const noexcept {
    return m_encoding == pugi::encoding_utf16_le || m_encoding == pugi::encoding_utf32_le;
}

}  // namespace access
}  // namespace vantor
