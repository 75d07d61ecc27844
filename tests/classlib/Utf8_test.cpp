// SPDX-License-Identifier: MIT
#include "platform/classlib/Utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "QvZjQd2YsRuleLib/CString.h"

namespace {

std::wstring WideUnits(const CString& text) {
    return std::wstring(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

// Bytes as \xNN, for naming a failing row.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        // Where char is signed, 0xE5 would be negative and index outside digits; as unsigned it
        // gives 0xE and 5, printed as \xE5.
        const auto b = static_cast<unsigned char>(c);
        out += "\\x";
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

// The wchar_t units of U+10000 + v: one unit where wchar_t is 32-bit, a
// surrogate pair where it is 16-bit.
std::wstring Supplementary(char32_t cp) {
    if (sizeof(wchar_t) == 4)
        return std::wstring(1, static_cast<wchar_t>(cp));
    // For U+20000, v is 0x10000: its upper ten bits are 0x40 and its lower ten 0, which gives
    // 0xD840 0xDC00.
    const char32_t v = cp - 0x10000;
    return {static_cast<wchar_t>(0xD800 + (v >> 10)), static_cast<wchar_t>(0xDC00 + (v & 0x3FF))};
}

struct RoundTripRow {
    const char* name;
    std::string bytes;
    std::wstring text;
};

}  // namespace

TEST(Utf8, ValidTextDecodesToCodePointsAndBack) {
    const std::vector<RoundTripRow> rows = {
        {"empty", "", L""},
        {"ASCII", "BT1101;a b", L"BT1101;a b"},
        {"two-byte", "\xC3\xA9", L"\u00E9"},
        {"CJK", "\xE5\x8F\x98\xE7\x94\xB5\xE7\xAB\x99", L"变电站"},
        {"full-width", "\xEF\xBC\xA1", L"\uFF21"},
        {"U+FFFF", "\xEF\xBF\xBF", L"\uFFFF"},
        {"U+20000", "\xF0\xA0\x80\x80", Supplementary(0x20000)},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", Supplementary(0x10FFFF)},
        {"U+10080: low surrogate in the escape range", "\xF0\x90\x82\x80", Supplementary(0x10080)},
        {"mixed", "a\xE5\x8F\x98\xF0\xA0\x80\x80z", L"a变" + Supplementary(0x20000) + L"z"},
    };
    for (const RoundTripRow& row : rows) {
        SCOPED_TRACE(row.name);
        const CString text = classlib::FromUtf8(row.bytes);
        EXPECT_EQ(WideUnits(text), row.text);
        EXPECT_EQ(classlib::ToUtf8(text), row.bytes);
    }
    EXPECT_EQ(classlib::FromUtf8("\xF0\xA0\x80\x80").GetLength(), sizeof(wchar_t) == 2 ? 2 : 1);
}

TEST(Utf8, EveryInvalidByteDecodesToItsEscapeAndBack) {
    struct Row {
        const char* name;
        std::string bytes;
        std::wstring text;
    };
    const std::vector<Row> rows = {
        {"lone continuation", "a\x80z", L"a\xDC80z"},
        {"0xFF", "\xFF", L"\xDCFF"},
        {"overlong slash", "\xC0\xAF", L"\xDCC0\xDCAF"},
        {"overlong three-byte", "\xE0\x80\xAF", L"\xDCE0\xDC80\xDCAF"},
        {"encoded surrogate", "\xED\xA0\x80", L"\xDCED\xDCA0\xDC80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", L"\xDCF4\xDC90\xDC80\xDC80"},
        {"truncated at the end", "\xE5\x8F", L"\xDCE5\xDC8F"},
        {"truncated before ASCII",
         "\xE5\x8F"
         "a",
         L"\xDCE5\xDC8F"
         L"a"},
        {"truncated before a valid sequence", "\xF0\xA0\xE5\x8F\x98",
         L"\xDCF0\xDCA0"
         L"变"},
        {"Latin-1 file name", "caf\xE9.qvgzk5", L"caf\xDCE9.qvgzk5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CString text = classlib::FromUtf8(row.bytes);
        EXPECT_EQ(WideUnits(text), row.text);
        EXPECT_EQ(classlib::ToUtf8(text), row.bytes);
    }
}

TEST(Utf8, SurrogatesOutsideTheEscapesEncodeAsThreeBytesAndPairsAsOne) {
    struct Row {
        const char* name;
        std::wstring text;
        std::string bytes;
    };
    // 0xDC7F and 0xDD00 lie just outside the escapes 0xDC80 to 0xDCFF, so they take three bytes
    // instead of one. A high unit followed by a low one is joined even where wchar_t has 32 bits.
    const std::vector<Row> rows = {
        {"lone high", L"\xD800", "\xED\xA0\x80"},
        {"lone low below the escapes", L"\xDC7F", "\xED\xB1\xBF"},
        {"lone low above the escapes", L"\xDD00", "\xED\xB4\x80"},
        {"high at the end", L"a\xDBFF", "a\xED\xAF\xBF"},
        {"reversed pair", L"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
        {"pair, on every platform", L"\xD840\xDC00", "\xF0\xA0\x80\x80"},
        {"pair with an escape-range low unit", L"\xD800\xDC80", "\xF0\x90\x82\x80"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(classlib::ToUtf8(row.text.c_str(), static_cast<int>(row.text.size())), row.bytes);
    }
    // A null text or a negative length gives an empty string, and a length shorter than the text
    // cuts it there.
    EXPECT_EQ(classlib::ToUtf8(nullptr, 3), "");
    EXPECT_EQ(classlib::ToUtf8(L"abc", -1), "");
    EXPECT_EQ(classlib::ToUtf8(L"abc", 2), "ab");
}

// Any byte string survives decoding and encoding, which keeps file names that
// are not UTF-8 usable as paths. The strings mix random bytes with valid,
// truncated and overlong sequences so that every branch of the decoder meets
// every other.
TEST(Utf8, RandomByteStringsSurviveTheRoundTrip) {
    std::mt19937 random(20240611u);
    const std::vector<std::string> pieces = {
        "a",
        ";",
        "\xC3\xA9",
        "\xE5\x8F\x98",
        "\xF0\xA0\x80\x80",
        "\xF0\x90\x82\x80",
        "\xEF\xBF\xBF",
        "\xC0\xAF",
        "\xED\xA0\x80",
        "\xE5\x8F",
        "\xF4\x90\x80\x80",
        "\x80",
        "\xFF",
        "\xF0\x9F",
    };
    std::uniform_int_distribution<int> length(0, 48);
    std::uniform_int_distribution<int> choice(0, static_cast<int>(pieces.size()) + 3);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        const int n = length(random);
        for (int i = 0; i < n; ++i) {
            const int c = choice(random);
            if (c < static_cast<int>(pieces.size()))
                bytes += pieces[static_cast<std::size_t>(c)];
            else
                bytes += static_cast<char>(byte(random));
        }
        const CString text = classlib::FromUtf8(bytes);
        const std::string back = classlib::ToUtf8(text);
        if (back != bytes) {
            ADD_FAILURE() << "round " << round << ": " << Hex(bytes) << " came back as "
                          << Hex(back);
            return;
        }
        ASSERT_EQ(WideUnits(classlib::FromUtf8(back)), WideUnits(text)) << "round " << round;
    }
}
