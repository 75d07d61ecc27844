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

}  // namespace
