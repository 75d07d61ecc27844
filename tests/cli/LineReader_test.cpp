// SPDX-License-Identifier: MIT
// Lines read in blocks of any size come out the same: UTF-8 (a byte-order
// mark dropped) or UTF-16 with a byte-order mark, decoded losslessly, with
// the first line that does not decode named; and no line waits for input
// beyond its own line end.
#include "LineReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RulelibHarness.h"
#include "platform/classlib/Utf8.h"

namespace {

using rulelib::LineReader;

struct Reading {
    std::vector<std::wstring> lines;
    std::uint64_t firstMalformed = 0;  // 0: every line decoded
};

Reading Read(const std::string& bytes, std::size_t blockSize) {
    LineReader reader(rulelib::ReadFromBytes(bytes), blockSize);
    Reading reading;
    for (CString line; reader.Next(line);) {
        reading.lines.emplace_back(line.GetString(), static_cast<std::size_t>(line.GetLength()));
        if (reader.LineMalformed() && reading.firstMalformed == 0)
            reading.firstMalformed = reader.LineNumber();
    }
    return reading;
}

std::wstring Text(const char* utf8) {
    const CString text = classlib::FromUtf8(utf8);
    return std::wstring(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

std::wstring Units(std::u16string_view units) {
    return std::wstring(units.begin(), units.end());
}

TEST(LineReader, DecodesTheSameLinesWhateverTheBlockSize) {
    struct Row {
        const char* name;
        std::string bytes;
        std::vector<std::wstring> lines;
        std::uint64_t firstMalformed;
    };
    const std::wstring face = Text("\xF0\x9F\x98\x80");  // a pair where wchar_t is 16-bit
    const std::vector<Row> rows = {
        {"line ends", "a\nb\r\n\r\n\nlast", {L"a", L"b", L"", L"", L"last"}, 0},
        {"no last line", "a\n", {L"a"}, 0},
        {"empty input", "", {}, 0},
        {"a lone CR stays", "a\rb\r", {L"a\rb"}, 0},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "站\n",
         {Text("站")},
         0},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", {}, 0},
        {"UTF-8 mark later",
         "a\n\xEF\xBB\xBF"
         "b",
         {L"a", Text("\xEF\xBB\xBF"
                     "b")},
         0},
        {"a mark cut short", "\xEF\xBB\n", {Text("\xEF\xBB")}, 1},
        {"not UTF-8",
         "ok\nb\xFF"
         "c\n\xFE\n",
         {L"ok",
          Text("b\xFF"
               "c"),
          Text("\xFE")},
         2},
        {"UTF-16LE",
         qvtest::Utf16WithMark(u"站\r\n\U0001F600\n\nz", true),
         {Text("站"), face, L"", L"z"},
         0},
        {"UTF-16BE",
         qvtest::Utf16WithMark(u"站\r\n\U0001F600\n\nz", false),
         {Text("站"), face, L"", L"z"},
         0},
        {"LF bytes across units",
         qvtest::Utf16WithMark(u"\u0A41\u4100\n", true),
         {Units(u"\u0A41\u4100")},
         0},
        {"lone surrogates",
         qvtest::Utf16WithMark(u"a\n\xD800"
                               "b\n\xDC00",
                               true),
         {L"a",
          Units(u"\xD800"
                "b"),
          Units(u"\xDC00")},
         2},
        {"half a unit", qvtest::Utf16WithMark(u"ab", true) + "c", {Units(u"ab\xFFFD")}, 1},
        {"a line longer than a block",
         std::string(70000, 'x') + "\ny",
         {std::wstring(70000, L'x'), L"y"},
         0},
    };
    for (const Row& row : rows) {
        for (const std::size_t blockSize : {1u, 2u, 3u, 65536u}) {
            SCOPED_TRACE(testing::Message() << row.name << ", blocks of " << blockSize);
            const Reading reading = Read(row.bytes, blockSize);
            EXPECT_EQ(reading.lines, row.lines);
            EXPECT_EQ(reading.firstMalformed, row.firstMalformed);
        }
    }
}

// A program that writes a line and waits for its answer must get it: the
// reader asks for more only when no whole line is left, and tells from the
// first byte whether a byte-order mark may follow.
TEST(LineReader, ReadsNoFurtherThanTheLineItReturns) {
    for (const char* first : {"a\nb\n",
                              "\xEF\xBB\xBF"
                              "a\nb\n",
                              "\xFF\n"}) {
        SCOPED_TRACE(first);
        std::vector<std::string> blocks = {first, "later\n"};
        std::size_t reads = 0;
        LineReader reader([&](char* buffer, std::size_t) {
            const std::string block = reads < blocks.size() ? blocks[reads] : "";
            ++reads;
            std::memcpy(buffer, block.data(), block.size());
            return block.size();
        });
        CString line;
        ASSERT_TRUE(reader.Next(line));
        EXPECT_EQ(reads, 1u);
        while (reader.Next(line) && line != L"later") {
        }
        EXPECT_EQ(line, L"later");
    }
}

}  // namespace
