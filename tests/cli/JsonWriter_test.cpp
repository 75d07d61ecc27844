// SPDX-License-Identifier: MIT
// JSON strings: every text becomes valid JSON, and a text that is not valid
// Unicode comes out with \u escapes instead of broken UTF-8.
#include "JsonWriter.h"

#include <gtest/gtest.h>

#include "platform/classlib/Utf8.h"

namespace {

using rulelib::JsonQuote;

TEST(JsonWriter, QuotesEveryTextAsValidJson) {
    struct Row {
        const char* what;
        CString text;
        const char* json;
    };
    // FromUtf8 turns the byte 0xFF into the lone low surrogate U+DCFF, that is 0xDC00 + 0xFF; it
    // has no UTF-8 form, so JsonQuote writes an escape. The pair beyond the BMP is joined into
    // four UTF-8 bytes instead.
    const Row rows[] = {
        {"plain", L"BT1101", R"("BT1101")"},
        {"quote and backslash", L"a\"b\\c", R"("a\"b\\c")"},
        {"control characters", L"\t\n\r\x01", R"("\t\n\r\u0001")"},
        {"Chinese as UTF-8", L"变电站", "\"变电站\""},
        {"beyond the BMP as UTF-8", classlib::FromUtf8("\xF0\xA0\x80\x80"), "\"\xF0\xA0\x80\x80\""},
        {"byte that was not UTF-8", classlib::FromUtf8("a\xFF"), R"("a\udcff")"},
        {"lone high surrogate", CString(L"\xD800x", 2), R"("\ud800x")"},
        {"empty", L"", R"("")"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(JsonQuote(row.text), row.json);
    }
}

TEST(JsonWriter, SeparatesMembersAndElements) {
    rulelib::JsonWriter json;
    // The chain covers the places where a comma could go wrong: none after a key or an opening
    // bracket, one after a closed object, as between {} and "x", and none inside the empty array.
    json.BeginObject().Key("a").Int(1).Key("b").BeginArray();
    json.Bool(true).BeginObject().EndObject().String(L"x").EndArray();
    json.Key("c").BeginArray().EndArray().EndObject();
    EXPECT_EQ(json.Text(), R"({"a":1,"b":[true,{},"x"],"c":[]})");
}

}  // namespace
