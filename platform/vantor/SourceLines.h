// SPDX-License-Identifier: MIT
// vantor::access::SourceLines: maps offsets of the parser's UTF-8 view of a
// document back to lines and columns of the file as its author sees it.
//
// pugixml converts a document that is not UTF-8 before parsing, so its
// offsets count bytes of the converted text. This class walks the file's own
// bytes in their encoding, adding up what each character became in the
// conversion, and counts line ends (LF, CR LF, lone CR) and the characters
// of each line on the way.
//
// Borrows the bytes, which must outlive it. Not thread-safe: a query moves a
// cursor, so queries in document order cost one pass over the file in all.
#ifndef QVZJQD2YS_VANTOR_SOURCE_LINES_H
#define QVZJQD2YS_VANTOR_SOURCE_LINES_H

#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "platform/vantor/SourcePosition.h"

namespace vantor {
namespace access {

class SourceLines {
  public:
    SourceLines(const unsigned char* data, std::size_t size, pugi::xml_encoding encoding) noexcept
        : m_data(data), m_size(size), m_encoding(encoding) {}

    // 1-based line of the character at a converted offset; 0 for a negative
    // offset. An offset at or past the end gives the last line: pugixml
    // reports an error at the end of the input one past its last byte.
    int LineAt(std::ptrdiff_t offset) const noexcept { return PositionAt(offset).line; }
    // The line and column of the character at a converted offset; 0:0 for a
    // negative offset, the end of the last line past the end. A byte-order
    // mark takes no column.
    SourcePosition PositionAt(std::ptrdiff_t offset) const noexcept;
    // The full position of the column-th character of line (as a parser that
    // counts code points reports it); a column past the line's end counts
    // one unit per character beyond it. 0:0 for a line that is not there.
    SourcePosition PositionAtColumn(int line, int column) const noexcept;

    const unsigned char* Data() const noexcept { return m_data; }
    std::size_t Size() const noexcept { return m_size; }
    pugi::xml_encoding Encoding() const noexcept { return m_encoding; }

  private:
    // One character of the file: its code point, its size in the file and
    // in the converted text.
    struct Step {
        std::uint32_t codePoint;
        std::size_t sourceBytes;
        std::ptrdiff_t convertedBytes;
    };
    struct Cursor {
        std::size_t source = 0;
        std::ptrdiff_t converted = 0;
        int line = 1;
        int column = 1;
        int utf16Column = 1;
        int byteColumn = 1;
        bool afterCr = false;
    };

    // Moves c past the character step, which starts at c.source.
    void Advance(Cursor& c, const Step& step) const noexcept;
    bool NextStep(std::size_t pos, Step& step) const noexcept;
    // Whether the step at pos begins a character that takes a column.
    bool StartsCharacter(std::size_t pos, const Step& step) const noexcept;
    // Whether the UTF-8 byte at pos is one of a byte-order mark.
    bool InByteOrderMark(std::size_t pos) const noexcept;
    bool Utf16Step(std::size_t pos, Step& step) const noexcept;
    bool Utf32Step(std::size_t pos, Step& step) const noexcept;
    std::uint32_t Unit(std::size_t pos, std::size_t width) const noexcept;
    bool LittleEndian() const noexcept;

    const unsigned char* m_data;
    std::size_t m_size;
    pugi::xml_encoding m_encoding;
    mutable Cursor m_cursor;  // where the last query stopped
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_SOURCE_LINES_H
