// SPDX-License-Identifier: MIT
#include "rules/RuleKeys.h"

#include <gtest/gtest.h>

#include <vector>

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
