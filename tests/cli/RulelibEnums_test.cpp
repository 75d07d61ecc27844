// SPDX-License-Identifier: MIT
// rulelib enums: the enumeration tables as the library has them.
#include <gtest/gtest.h>

#include "RulelibHarness.h"

namespace {

using json = nlohmann::ordered_json;
using qvtest::Rulelib;

TEST(RulelibEnums, WritesTablesInTableOrder) {
    const auto one = Rulelib({"enums", "BillStandard", "--json"});
    ASSERT_EQ(one.exitStatus, 0) << one.err;
    EXPECT_EQ(json::parse(one.out), json::parse(R"({"BillStandard":[{"value":0,"text":""},
        {"value":1,"text":"2011版"},{"value":2,"text":"2014版"}]})"));

    const auto all = Rulelib({"enums", "--json"});
    ASSERT_EQ(all.exitStatus, 0) << all.err;
    const json tables = json::parse(all.out);
    EXPECT_EQ(tables.size(), 4u);
    // Values 17 to 20 stand between 6 and 7 in the table.
    EXPECT_EQ(tables["RuleManger"].size(), 31u);
    EXPECT_EQ(tables["RuleManger"][7], json::parse(R"({"value":17,"text":"变电取费表"})"));
    EXPECT_EQ(tables["RuleType"][1]["text"], "项目划分");
    EXPECT_EQ(tables["XLCharacter"].size(), 7u);
}

}  // namespace
