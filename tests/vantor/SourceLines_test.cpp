// SPDX-License-Identifier: MIT
#include "platform/vantor/SourceLines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vantor::access::SourceLines;

// The bytes of units in the given width and byte order.
template <class Units>
std::string Encode(const Units& units, std::size_t width, bool littleEndian) {
    std::string bytes;
    for (const auto unit : units) {
        for (std::size_t i = 0; i < width; ++i) {
            // Picks which byte of the unit comes next: for 0xD83D in width 2, little endian shifts
            // by 0 then 8 and gives 3D D8, big endian gives D8 3D.
            const std::size_t shift = 8 * (littleEndian ? i : width - 1 - i);
            bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(unit) >> shift) & 0xFF));
        }
    }
    return bytes;
}

// Offsets are those of pugixml's UTF-8 text: what each character of the
// file became once converted (a lone UTF-16 surrogate is dropped).
TEST(SourceLines, MapsConvertedOffsetsToLinesAndColumnsOfTheFile) {
    const std::u16string loneSurrogate = {u'a', u'\r', u'\n', u'b', 0xD800, u'\n', u'c'};
    const struct {
        const char* what;
        pugi::xml_encoding encoding;
        std::string bytes;
        std::ptrdiff_t offset;
        int line;
        int column;
    } kCases[] = {
        {"UTF-8: LF", pugi::encoding_utf8, "a\nb\r\nc\rd", 2, 2, 1},
        {"UTF-8: CR LF counts once", pugi::encoding_utf8, "a\nb\r\nc\rd", 5, 3, 1},
        {"UTF-8: lone CR", pugi::encoding_utf8, "a\nb\r\nc\rd", 7, 4, 1},
        {"UTF-8: the end of the text", pugi::encoding_utf8, "a\nb\r\nc\rd", 8, 4, 2},
        {"UTF-8: past the end", pugi::encoding_utf8, "a\nb\r\nc\rd", 9, 4, 2},
        {"UTF-8: negative", pugi::encoding_utf8, "a\nb", -1, 0, 0},
        {"UTF-8: columns count characters", pugi::encoding_utf8, "x\n\ta中c", 7, 2, 4},
        {"UTF-8: the byte-order mark takes no column", pugi::encoding_utf8, "\xEF\xBB\xBF<a", 4, 1,
         2},
        {"UTF-16LE: lone surrogate", pugi::encoding_utf16_le, Encode(loneSurrogate, 2, true), 5, 3,
         1},
        {"UTF-16LE: a pair is one column", pugi::encoding_utf16_le,
         Encode(std::u16string(u"a\U0001F600b"), 2, true), 5, 1, 3},
        {"UTF-16BE: surrogate pair", pugi::encoding_utf16_be,
         Encode(std::u16string(u"\U0001F600\nx"), 2, false), 5, 2, 1},
        {"UTF-32BE", pugi::encoding_utf32_be, Encode(std::u32string(U"中\nx"), 4, false), 4, 2, 1},
        {"UTF-32LE: past the end", pugi::encoding_utf32_le,
         Encode(std::u32string(U"中\nx"), 4, true), 6, 2, 2},
        {"Latin-1", pugi::encoding_latin1, "\xe9\nx\xe9y", 6, 2, 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const SourceLines lines(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                c.bytes.size(), c.encoding);
        EXPECT_EQ(lines.LineAt(c.offset), c.line);
        const auto position = lines.PositionAt(c.offset);
        EXPECT_EQ(position.line, c.line);
        EXPECT_EQ(position.column, c.column);
    }
}

TEST(SourceLines, QueriesInAnyOrderAgree) {
    const std::string bytes = "1\n2\n3\n4";
    const SourceLines lines(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                            pugi::encoding_utf8);
    for (const std::ptrdiff_t offset : {6, 2, 4, 4, 0, 100, 6})
        EXPECT_EQ(lines.LineAt(offset), offset > 6 ? 4 : 1 + static_cast<int>(offset / 2));
}

// The character after "a中😀" (a character beyond U+FFFF) on line 2:
// column 4 in code points, 5 in UTF-16 units, 9 in UTF-8 bytes, whatever
// the file's encoding; a byte-order mark counts in none of them.
TEST(SourceLines, CountsColumnsInCodePointsUtf16UnitsAndUtf8Bytes) {
    const std::u32string text = U"x\na中\U0001F600b";
    const std::string utf8 =
        "x\na\xE4\xB8\xAD\xF0\x9F\x98\x80"
        "b";
    std::u16string utf16;
    for (const char32_t c : text) {
        if (c < 0x10000) {
            utf16 += static_cast<char16_t>(c);
        } else {
            utf16 += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            utf16 += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    const struct {
        const char* what;
        pugi::xml_encoding encoding;
        std::string bytes;
        std::ptrdiff_t mark;  // what the byte-order mark becomes once converted
    } kCases[] = {
        {"UTF-8", pugi::encoding_utf8, utf8, 0},
        {"UTF-8 with a byte-order mark", pugi::encoding_utf8, "\xEF\xBB\xBF" + utf8, 3},
        {"UTF-16LE", pugi::encoding_utf16_le, Encode(utf16, 2, true), 0},
        {"UTF-16BE with a byte-order mark", pugi::encoding_utf16_be,
         Encode(u"\uFEFF" + utf16, 2, false), 3},
        {"UTF-32LE", pugi::encoding_utf32_le, Encode(text, 4, true), 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const SourceLines lines(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                c.bytes.size(), c.encoding);
        // "b" is the last byte of the converted text.
        const auto at = lines.PositionAt(static_cast<std::ptrdiff_t>(utf8.size() - 1) + c.mark);
        EXPECT_EQ(at.line, 2);
        EXPECT_EQ(at.column, 4);
        EXPECT_EQ(at.utf16Column, 5);
        EXPECT_EQ(at.byteColumn, 9);
        // A parser that counts code points reports the same place so.
        const auto same = lines.PositionAtColumn(2, 4);
        EXPECT_EQ(same.utf16Column, 5);
        EXPECT_EQ(same.byteColumn, 9);
        // Past the line's end one unit a character; no such line: unknown.
        EXPECT_EQ(lines.PositionAtColumn(2, 7).byteColumn, 12);
        EXPECT_EQ(lines.PositionAtColumn(1, 3).utf16Column, 3);
        EXPECT_EQ(lines.PositionAtColumn(3, 1).line, 0);
    }
    // Latin-1: each character is one unit of UTF-16, two bytes of UTF-8 from
    // U+0080 up.
    const std::string latin1 = "\xe9\xe9x";
    const SourceLines lines(reinterpret_cast<const unsigned char*>(latin1.data()), latin1.size(),
                            pugi::encoding_latin1);
    const auto x = lines.PositionAt(4);
    EXPECT_EQ(x.column, 3);
    EXPECT_EQ(x.utf16Column, 3);
    EXPECT_EQ(x.byteColumn, 5);
}

}  // namespace
