// SPDX-License-Identifier: MIT
#include "platform/vantor/SourceLines.h"

#include <cstring>

#include "platform/classlib/CodePoints.h"

namespace vantor {
namespace access {

namespace {

// Bytes pugixml writes for a code point. Code points above U+10FFFF, which
// only a UTF-32 file can hold, still take four.
std::ptrdiff_t Utf8Length(std::uint32_t cp) noexcept {
    return static_cast<std::ptrdiff_t>(classlib::Utf8Length(cp));
}

using classlib::IsSurrogate;

}  // namespace

SourcePosition SourceLines::PositionAt(std::ptrdiff_t offset) const noexcept {
    if (offset < 0)
        return {};
    Cursor c = offset >= m_cursor.converted ? m_cursor : Cursor();
    if (BytewiseUtf8()) {
        // Each byte a step of one converted byte: converted offsets are the
        // file's own.
        const std::size_t end =
            static_cast<std::size_t>(offset) < m_size ? static_cast<std::size_t>(offset) : m_size;
        AdvanceUtf8(c, end, 0, 0);
        m_cursor = c;
        return {c.line, c.column, c.utf16Column, c.byteColumn};
    }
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
    if (BytewiseUtf8()) {
        AdvanceUtf8(c, m_size, line, column);
    } else {
        StepToColumn(c, line, column);
    }
    m_cursor = c;
    if (c.line != line)
        return {};
    const int beyond = column - c.column;
    return {line, column, c.utf16Column + beyond, c.byteColumn + beyond};
}

void SourceLines::StepToColumn(Cursor& c, int line, int column) const noexcept {
    while (c.line < line || (c.line == line && c.column < column)) {
        Step step;
        if (!NextStep(c.source, step))
            break;
        const bool lineEnd = step.codePoint == '\r' || step.codePoint == '\n';
        if (lineEnd && c.line == line)
            break;
        Advance(c, step);
    }
}

bool SourceLines::BytewiseUtf8() const noexcept {
    switch (m_encoding) {
        case pugi::encoding_utf16_le:
        case pugi::encoding_utf16_be:
        case pugi::encoding_utf32_le:
        case pugi::encoding_utf32_be:
        case pugi::encoding_latin1:
            return false;
        default:
            break;
    }
    return true;
}

// Advance for a file stepped byte by byte as UTF-8: up to byte end, or
// (line > 0) until c stands at column of line or at the end of that line.
// The columns of a line the cursor only passes are never counted: the
// lines up to the one it stops on are found by searching for line ends.
void SourceLines::AdvanceUtf8(Cursor& c, std::size_t end, int line, int column) const noexcept {
    const bool bom = m_size >= 3 && m_data[0] == 0xEF && m_data[1] == 0xBB && m_data[2] == 0xBF;
    std::size_t pos = c.source;
    int lineNo = c.line;
    int chars = c.column;
    int utf16 = c.utf16Column;
    int bytes = c.byteColumn;
    bool afterCr = c.afterCr;
    // One byte, as Advance takes it.
    const auto step = [&](unsigned char byte) {
        if (byte == '\r' || byte == '\n') {
            if (byte == '\r' || !afterCr) {
                ++lineNo;
                chars = utf16 = bytes = 1;
            }
            afterCr = byte == '\r';
        } else {
            afterCr = false;
            if (!(bom && pos < 3)) {
                if ((byte & 0xC0) != 0x80) {
                    ++chars;
                    utf16 += byte >= 0xF0 ? 2 : 1;
                }
                ++bytes;
            }
        }
        ++pos;
    };
    // The lines before the one wanted, or before the last line end ahead of
    // end; what a line holds before its end takes no line end.
    while (pos < end && (line == 0 || lineNo < line)) {
        const std::size_t lineEnd = NextLineEnd(pos, end);
        if (lineEnd == end)
            break;
        if (lineEnd > pos)
            afterCr = false;
        pos = lineEnd;
        step(m_data[pos]);
    }
    if (line == 0 || lineNo < line) {
        // No line end is left before end.
        while (pos < end)
            step(m_data[pos]);
    } else {
        while (pos < end && chars < column && m_data[pos] != '\r' && m_data[pos] != '\n')
            step(m_data[pos]);
    }
    c.source = pos;
    c.converted = static_cast<std::ptrdiff_t>(pos);
    c.line = lineNo;
    c.column = chars;
    c.utf16Column = utf16;
    c.byteColumn = bytes;
    c.afterCr = afterCr;
}

std::size_t SourceLines::NextLineEnd(std::size_t pos, std::size_t end) const noexcept {
    // m_nextCr is the first CR at or after m_crFrom: for pos between them
    // it is the first at or after pos too.
    if (!(m_crFrom <= pos && pos <= m_nextCr)) {
        const void* const cr = std::memchr(m_data + pos, '\r', m_size - pos);
        m_crFrom = pos;
        m_nextCr =
            cr ? static_cast<std::size_t>(static_cast<const unsigned char*>(cr) - m_data) : m_size;
    }
    const std::size_t limit = end < m_nextCr ? end : m_nextCr;
    const void* const lf = std::memchr(m_data + pos, '\n', limit - pos);
    return lf ? static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - m_data) : limit;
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
    if (classlib::IsHighSurrogate(unit) && pos + 4 <= m_size) {
        const std::uint32_t low = Unit(pos + 2, 2);
        if (classlib::IsLowSurrogate(low)) {
            step = Step{classlib::JoinSurrogates(unit, low), 4, 4};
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
    return classlib::CodeUnitAt(m_data + pos, width, LittleEndian());
}

bool SourceLines::LittleEndian() const noexcept {
    return m_encoding == pugi::encoding_utf16_le || m_encoding == pugi::encoding_utf32_le;
}

}  // namespace access
}  // namespace vantor
