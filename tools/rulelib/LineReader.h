// SPDX-License-Identifier: MIT
// LineReader: a stream of bytes read one line at a time, in blocks, so that
// memory is bounded by the longest line and one block, not by the input.
//
// The input is UTF-8, or UTF-16 when it starts with a UTF-16 byte-order
// mark (FF FE little-endian, FE FF big-endian); a UTF-8 byte-order mark at
// the start is dropped. A line ends at LF, a CR before the LF is dropped, an
// empty line is the empty text, and a last line without LF counts unless it
// is empty. Decoding is lossless: in UTF-8 a byte b that is not part of a
// valid sequence becomes U+DC00 + b, in UTF-16 a lone surrogate stays the
// unit it is. Such a line is malformed, and so is a UTF-16 input that ends
// in half a unit (that byte becomes U+FFFD).
#ifndef QVZJQD2YS_TOOLS_LINE_READER_H
#define QVZJQD2YS_TOOLS_LINE_READER_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"

namespace rulelib {

class LineReader {
  public:
    // Fills buffer with up to size bytes and returns how many; 0 means the
    // input has ended. It is called only when no whole line is left, so a
    // reader that waits for input (a pipe) sees the lines already sent
    // answered first.
    using ReadBlock = std::function<std::size_t(char* buffer, std::size_t size)>;

    explicit LineReader(ReadBlock read, std::size_t blockSize = 65536);

    // The next line into line; false, with line unchanged, at the end.
    bool Next(CString& line);

    // Of the line last returned: its number, from 1, and whether the input's
    // encoding could not decode all of it.
    std::uint64_t LineNumber() const noexcept { return m_lineNumber; }
    bool LineMalformed() const noexcept { return m_malformed; }
    bool IsUtf16() const noexcept { return m_encoding != Encoding::Utf8; }

  private:
    enum class Encoding { Unknown, Utf8, Utf16Le, Utf16Be };

    bool Refill();
    void DetectEncoding();
    // The end of the next line in m_bytes from m_pos (the offset of its LF),
    // or npos when no whole line is buffered.
    std::size_t FindLineEnd();
    // Whether the last UTF-16 unit of bytes (at least one unit) is a CR.
    bool EndsInCarriageReturnUnit(std::string_view bytes) const;
    void DecodeUtf8(std::string_view bytes, CString& line);
    void DecodeUtf16(std::string_view bytes, CString& line);

    ReadBlock m_read;
    std::size_t m_blockSize;
    Encoding m_encoding = Encoding::Unknown;
    std::string m_bytes;  // read, and not yet returned from m_pos on
    std::size_t m_pos = 0;
    std::size_t m_scanned = 0;  // from m_pos, already searched for a line end
    bool m_ended = false;
    std::uint64_t m_lineNumber = 0;
    bool m_malformed = false;
};

// A source for a LineReader that reads bytes, which must outlive it, from
// the start.
LineReader::ReadBlock ReadFromBytes(std::string_view bytes);

// Every line of bytes, as a LineReader reading it in blocks of blockSize
// bytes gives them.
std::vector<CString> SplitLines(std::string_view bytes, std::size_t blockSize = 65536);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_LINE_READER_H
