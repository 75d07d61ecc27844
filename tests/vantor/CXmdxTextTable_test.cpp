// SPDX-License-Identifier: MIT
#include "platform/vantor/CXmdxTextTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "VantorTestSupport.h"
#include "support/AllocationSweep.h"

namespace {

using qvtest::W;
using vantor::access::CXmdxTextTable;

// The table must answer exactly what the decoder answers, including the
// escapes of bytes that are not UTF-8, and values that differ only in a
// byte past the first eight or in length must not meet.
TEST(CXmdxTextTable, TextsDecodeAsTheClassLibraryDecodes) {
    const std::vector<std::string> kValues = {
        "",
        "0",
        "1",
        "BT110101",
        "BT1101010",
        "BT110102",
        "主控通信楼",
        "主控通信楼 ",
        "a\xff\xe5\x8f",
        std::string("a\0b", 3),
        "0123456789abcdef",
        "0123456789abcdeg",
    };
    CXmdxTextTable table;
    for (int round = 0; round < 2; ++round) {
        for (const std::string& value : kValues) {
            SCOPED_TRACE(value);
            EXPECT_EQ(W(table.Text("v", value)), W(classlib::FromUtf8(value)));
        }
    }
}

std::string Unique(int i) {
    return "BT" + std::to_string(1000000 + i);
}

std::string Name(int i) {
    return "名称" + std::to_string(i);
}

// Equal bytes anywhere in the document give one buffer, also after the
// table has grown many times; different bytes never do.
TEST(CXmdxTextTable, EqualBytesShareOneBufferAcrossGrowth) {
    constexpr int kValues = 5000;
    CXmdxTextTable table;
    std::vector<CString> texts;
    for (int i = 0; i < kValues; ++i) {
        SCOPED_TRACE(i);
        const std::string first = Name(i);
        const std::string second = first;  // the same bytes at another address
        texts.push_back(table.Text("name", first));
        const CString again = table.Text("name", second);
        EXPECT_EQ(W(again), W(classlib::FromUtf8(first)));
        EXPECT_EQ(again.GetString(), texts.back().GetString());
    }
    EXPECT_NE(texts[0].GetString(), texts[1].GetString());
}

// The texts handed out are the caller's: they keep their values after the
// table is gone, whether dropped before it or kept after it, and writing one
// never changes another, also past the number of copies at which the table
// counts them before its end.
TEST(CXmdxTextTable, HandedOutTextsAreIndependentAndOutliveTheTable) {
    std::vector<CString> kept;
    {
        CXmdxTextTable table;
        for (int i = 0; i < 1000; ++i) {
            const CString dropped = table.Text("name", Name(i % 10));
            kept.push_back(table.Text("name", Name(i % 10)));
        }
        const std::string many = Name(11);
        for (std::uint32_t i = 0; i < (std::uint32_t{1} << 24) + 10; ++i) {
            const CString copy = table.Text("name", many);
            if (i % 4096 == 0)
                kept.push_back(copy);
        }
        kept[0] += L"!";
    }
    EXPECT_EQ(W(kept[0]), W(classlib::FromUtf8(Name(0))) + L"!");
    EXPECT_EQ(W(kept[10]), W(classlib::FromUtf8(Name(0))));
    EXPECT_EQ(W(kept[1]), W(classlib::FromUtf8(Name(1))));
    EXPECT_EQ(W(kept.back()), W(classlib::FromUtf8(Name(11))));
    kept.back() += L"!";
    EXPECT_EQ(W(kept[kept.size() - 2]), W(classlib::FromUtf8(Name(11))));
}

// Values that never repeat (codes) are decoded without the table, but only
// for their own attribute name, and once that name's values repeat again
// they are shared again. Every text stays the decoder's.
TEST(CXmdxTextTable, SharingFollowsEachNamesRepetitionAndNeverChangesATextsValue) {
    CXmdxTextTable table;
    for (int i = 0; i < 5000; ++i) {
        SCOPED_TRACE(i);
        const std::string code = Unique(i);
        const std::string name = Name(i % 100);
        EXPECT_EQ(W(table.Text("code", code)), W(classlib::FromUtf8(code)));
        const CString first = table.Text("name", name);
        EXPECT_EQ(table.Text("name", std::string(name)).GetString(), first.GetString());
    }
    const auto shared = [&table](int i) {
        const std::string value = Name(i);
        const CString first = table.Text("code", value);
        const CString second = table.Text("code", std::string(value));
        EXPECT_EQ(W(second), W(classlib::FromUtf8(value)));
        return first.GetString() == second.GetString();
    };
    constexpr int kNames = 2000;
    int sharedAtFirst = 0;
    for (int i = 0; i < kNames; ++i)
        sharedAtFirst += shared(i) ? 1 : 0;
    EXPECT_LT(sharedAtFirst, kNames / 2);
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < kNames; ++i)
            shared(i);
    }
    for (int i = 0; i < kNames; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(shared(i));
    }
}

// An allocation that fails while a value is added (its text, the bytes of a
// long value, a larger table) leaves the table as it was: every text handed
// out before stays the decoder's, and the table goes on answering, sharing
// what it held.
TEST(CXmdxTextTable, FailedAdditionLeavesTheTableAsItWas) {
    std::vector<std::string> values;
    for (int i = 0; i < 300; ++i)  // the table grows twice
        values.push_back(i % 3 == 0 ? Name(i) + std::string(60, 'x') : Name(i));
    qvtest::FailEachAllocation(qvtest::OnFailure::Raises, [&](qvtest::SweepAttempt& attempt) {
        CXmdxTextTable table;
        std::vector<CString> texts;
        texts.reserve(values.size());
        // Each value twice, so that the name's values keep being added.
        attempt.Run([&] {
            for (const std::string& value : values) {
                texts.push_back(table.Text("name", value));
                table.Text("name", value);
            }
        });
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(W(texts[i]), W(classlib::FromUtf8(values[i])));
            EXPECT_EQ(table.Text("name", values[i]).GetString(), texts[i].GetString());
        }
        std::vector<std::wstring> all;
        for (const std::string& value : values)
            all.push_back(W(table.Text("name", value)));
        return all;
    });
}

}  // namespace
