// SPDX-License-Identifier: MIT
// Keys kept as pieces of their items' texts, read as the lookup tables read
// them.
#include <gtest/gtest.h>

#include <vector>

#include "index/RuleKeyHash.h"
#include "rules/RuleKeys.h"
#include "rules/SegmentQuery.h"

namespace {

// A key kept as pieces must read, compare and split exactly as the text
// FormRuleOne or FormRuleTwo would have formed: the index compares keys
// through it while filing, and the lookup tables split and hash it.
TEST(StoredRuleKeys, ReadCompareAndSplitAsTheFormedText) {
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

}  // namespace
