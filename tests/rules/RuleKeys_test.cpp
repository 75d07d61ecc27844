// SPDX-License-Identifier: MIT
#include "rules/RuleKeys.h"

#include <gtest/gtest.h>

#include <vector>

#include "index/RuleKeyHash.h"
#include "rules/SegmentQuery.h"

namespace {

TEST(RuleKeys, CodeListSplitsAtAsciiCommasOnly) {
    struct Case {
        const wchar_t* list;
        std::vector<const wchar_t*> codes;
    };
    const Case cases[] = {
        {L"", {}},
        {L",,,", {}},
        {L"BT1101", {L"BT1101"}},
        {L"BT1101,BT1102", {L"BT1101", L"BT1102"}},
        {L",BT1101,,BT1102,", {L"BT1101", L"BT1102"}},
        {L"BT1101, BT1102 ", {L"BT1101", L" BT1102 "}},
        {L"BT1101，BT1102;BT1103", {L"BT1101，BT1102;BT1103"}},
        {L" , ", {L" ", L" "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "list #" << (&c - cases));
        const std::vector<CString> codes = rulekeys::SplitCodeList(c.list);
        ASSERT_EQ(codes.size(), c.codes.size());
        for (std::size_t i = 0; i < codes.size(); ++i)
            EXPECT_EQ(codes[i], c.codes[i]);
    }
}

TEST(RuleKeys, KeysJoinValuesAsTheyStand) {
    EXPECT_EQ(rulekeys::RuleOneKey(L"", L"", L""), L";;");
    EXPECT_EQ(rulekeys::RuleOneKey(L" a", L"b;c", L"d "), L" a;b;c;d ");
    EXPECT_EQ(rulekeys::RuleTwoKey(L"站区道路", L" BT1102"), L"站区道路; BT1102");
}

// The loader forms every key in one buffer: a key shorter than the one
// before it must not keep the longer key's tail, and zero units inside a
// value stay part of the key.
TEST(RuleKeys, ReusedBufferHoldsExactlyTheLatestKey) {
    rulekeys::RuleKeyBuffer key;
    key.FormRuleOne(L"主控通信楼", L"土石方工程", L"BT110101");
    EXPECT_EQ(key.ToString(), L"主控通信楼;土石方工程;BT110101");
    key.FormRuleTwo(L"Y", L"B1,B2", 2);
    EXPECT_EQ(key.Length(), 4);
    EXPECT_EQ(key.Units()[4], L'\0');
    EXPECT_EQ(key.ToString(), L"Y;B1");
    key.FormRuleOne(CString(L"P\0q", 3), L"", L"");
    EXPECT_EQ(key.ToString(), CString(L"P\0q;;", 5));
}

}  // namespace

// A key kept as pieces must read, compare and split exactly as the text
// FormRuleOne or FormRuleTwo would have formed: the index compares keys
// through it while filing, and the lookup tables split and hash it.
TEST(RuleKeys, StoredKeysReadAsTheFormedText) {
    using segmentlookup::KeySegmentCursor;
    using segmentlookup::ReadKeyShape;
    using segmentlookup::ViewOf;
    const CString zero(L"B\0T", 3);
    // Where wchar_t holds UTF-32, a code point beyond the BMP and its two
    // surrogates as units of their own are one key, as texts compare.
    const CString astral(L"\U0001F600");
    const CString surrogates(L"\xD83D\xDE00", 2);
    struct Case {
        CString parent, child, code;
    };
    const Case cases[] = {
        {L"变电站", L"主变", L"BT1101"}, {L"", L"", L""},    {L"a;", L"", L";b"},
        {L" 变电站 ", L"*", L"其他"},    {zero, L"x", zero}, {astral, surrogates, L"\xD83D"},
        {L"\xDE00", L"", L"e"},
    };
    const std::vector<CString> probes = [&] {
        std::vector<CString> all;
        for (const Case& c : cases) {
            all.push_back(rulekeys::RuleOneKey(c.parent, c.child, c.code));
            all.push_back(rulekeys::RuleTwoKey(c.parent, c.code));
        }
        all.push_back(L"");
        all.push_back(L"B");
        all.push_back(rulekeys::RuleOneKey(surrogates, astral, L"\xD83D"));
        return all;
    }();
    const auto expectSameAs = [&probes](const RuleKeyView& view, const CString& formed) {
        EXPECT_EQ(view.Text(), formed);
        EXPECT_EQ(view.Length(), formed.GetLength());
        for (const CString& probe : probes) {
            EXPECT_EQ(view.Equals(probe), RuleKeysEqual(formed.GetString(), probe.GetString()))
                << "probe #" << (&probe - probes.data());
        }
        std::vector<CString> segments;
        KeySegmentCursor cursor(view, rulekeys::kSegmentSeparator);
        for (segmentlookup::TextView s; cursor.Next(s);)
            segments.emplace_back(s.text, s.length);
        std::vector<CString> expected;
        GS2BillCommonToolkit::SegmentCursor joined(ViewOf(formed), rulekeys::kSegmentSeparator);
        for (segmentlookup::TextView s; joined.Next(s);)
            expected.emplace_back(s.text, s.length);
        EXPECT_EQ(segments, expected);
        const segmentlookup::KeyShape a = ReadKeyShape(view, 42);
        const segmentlookup::KeyShape b = ReadKeyShape(ViewOf(formed), 42);
        EXPECT_EQ(a.hash, b.hash);
        EXPECT_EQ(a.segments, b.segments);
        EXPECT_EQ(a.wildcard, b.wildcard);
        EXPECT_EQ(a.catchAll, b.catchAll);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
        expectSameAs(rulekeys::RuleOneStoredKey(c.parent, c.child, c.code).View(),
                     rulekeys::RuleOneKey(c.parent, c.child, c.code));
        // The code as a run of a longer list, as the loader keeps it.
        const CString list = CString(L"X,") + c.code + L",Y";
        const rulekeys::RuleTwoStoredKey two(c.parent, list, list.GetString() + 2,
                                             c.code.GetLength());
        expectSameAs(two.View(), rulekeys::RuleTwoKey(c.parent, c.code));
        expectSameAs(TextKey(rulekeys::RuleTwoKey(c.parent, c.code)).View(),
                     rulekeys::RuleTwoKey(c.parent, c.code));
    }
}
