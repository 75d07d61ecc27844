// SPDX-License-Identifier: MIT
#include "platform/classlib/CodePoints.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/classlib/Utf8.h"

namespace {

std::string Utf8Of(std::uint32_t cp) {
    std::string out;
    classlib::AppendUtf8(out, cp);
    return out;
}

}  // namespace

TEST(CodePoints, SurrogatesAreClassifiedAtTheirBoundaries) {
    struct Row {
        std::uint32_t unit;
        bool high;
        bool low;
    };
    const std::vector<Row> rows = {
        {0xD7FF, false, false},  {0xD800, true, false}, {0xDBFF, true, false},
        {0xDC00, false, true},   {0xDFFF, false, true}, {0xE000, false, false},
        {0x1D800, false, false},  // a surrogate's low 16 bits, not a surrogate
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.unit);
        EXPECT_EQ(classlib::IsHighSurrogate(row.unit), row.high);
        EXPECT_EQ(classlib::IsLowSurrogate(row.unit), row.low);
        EXPECT_EQ(classlib::IsSurrogate(row.unit), row.high || row.low);
    }
}

TEST(CodePoints, EveryCodePointAboveFFFFSplitsIntoAPairThatJoinsBack) {
    struct Row {
        std::uint32_t cp;
        std::uint32_t high;
        std::uint32_t low;
    };
    const std::vector<Row> rows = {
        {0x10000, 0xD800, 0xDC00}, {0x103FF, 0xD800, 0xDFFF},  {0x10400, 0xD801, 0xDC00},
        {0x20000, 0xD840, 0xDC00}, {0x10FFFF, 0xDBFF, 0xDFFF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cp);
        EXPECT_EQ(classlib::HighSurrogateOf(row.cp), row.high);
        EXPECT_EQ(classlib::LowSurrogateOf(row.cp), row.low);
        EXPECT_EQ(classlib::JoinSurrogates(row.high, row.low), row.cp);
    }
    for (std::uint32_t cp = 0x10000; cp <= 0x10FFFF; ++cp) {
        const std::uint32_t high = classlib::HighSurrogateOf(cp);
        const std::uint32_t low = classlib::LowSurrogateOf(cp);
        if (!classlib::IsHighSurrogate(high) || !classlib::IsLowSurrogate(low) ||
            classlib::JoinSurrogates(high, low) != cp) {
            ADD_FAILURE() << "U+" << std::hex << cp;
            break;
        }
    }
}

TEST(CodePoints, Utf8FormsChangeLengthAtTheirBoundaries) {
    struct Row {
        std::uint32_t cp;
        std::string bytes;
    };
    const std::vector<Row> rows = {
        {0x00, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD800, "\xED\xA0\x80"},  // a lone surrogate: its three-byte form
        {0xDFFF, "\xED\xBF\xBF"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cp);
        EXPECT_EQ(Utf8Of(row.cp), row.bytes);
        EXPECT_EQ(classlib::Utf8Length(row.cp), row.bytes.size());
    }
    EXPECT_EQ(classlib::Utf8Length(0x110000), 4u);  // no code point, but four as UTF-32 files say

    std::string appended = "a";
    classlib::AppendUtf8(appended, 0x20000);
    EXPECT_EQ(appended, "a\xF0\xA0\x80\x80");
}

// The encoder and the decoder agree on every code point, and the decoder
// refuses exactly the surrogates the encoder writes as they are.
TEST(CodePoints, EveryCodePointsUtf8FormDecodesBack) {
    for (std::uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        const std::string bytes = Utf8Of(cp);
        std::uint32_t decoded = 0xFFFFFFFF;
        const std::size_t length = classlib::Utf8SequenceAt(bytes, 0, decoded);
        const bool fine = classlib::IsSurrogate(cp) ? length == 0
                                                    : length == bytes.size() && decoded == cp &&
                                                          bytes.size() == classlib::Utf8Length(cp);
        if (!fine) {
            ADD_FAILURE() << "U+" << std::hex << cp;
            break;
        }
    }
}

TEST(CodePoints, CodeUnitsAreReadInEitherByteOrder) {
    const unsigned char bytes[] = {0x12, 0x34, 0xFE, 0xFF};
    struct Row {
        const char* name;
        std::size_t width;
        bool little;
        std::uint32_t unit;
    };
    const std::vector<Row> rows = {
        {"one byte", 1, false, 0x12},
        {"one byte, little-endian alike", 1, true, 0x12},
        {"UTF-16BE", 2, false, 0x1234},
        {"UTF-16LE", 2, true, 0x3412},
        {"UTF-32BE", 4, false, 0x1234FEFF},
        {"UTF-32LE, high bytes not sign-extended", 4, true, 0xFFFE3412},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(classlib::CodeUnitAt(bytes, row.width, row.little), row.unit);
    }
    EXPECT_EQ(classlib::CodeUnitAt(bytes + 2, 2, true), 0xFFFEu);
    EXPECT_EQ(classlib::CodeUnitAt(bytes + 2, 2, false), 0xFEFFu);
}
