// SPDX-License-Identifier: MIT
// rulelib match: the matcher as the library has it.
#include <gtest/gtest.h>

#include "RulelibHarness.h"

namespace {

using json = nlohmann::ordered_json;
using qvtest::JsonLines;
using qvtest::Rulelib;

// Members are listed in the order the tool prints them, because ordered_json compares equal only
// when the order agrees too.
json Match(const char* pattern, const char* text, bool match) {
    return {{"pattern", pattern}, {"text", text}, {"match", match}};
}

TEST(RulelibMatch, AnswersEachTextAgainstThePattern) {
    // The blanks around the second text do not stop it matching, yet the answer echoes them. The
    // third has a character before 换流站, and the pattern lets extra text follow only at the end.
    const auto run = Rulelib({"match", "换流站*", "换流站一", " 换流站 ", "一换流站", "--json"});
    EXPECT_EQ(run.exitStatus, 1) << "one text does not match";
    EXPECT_EQ(JsonLines(run.out), (std::vector<json>{Match("换流站*", "换流站一", true),
                                                     Match("换流站*", " 换流站 ", true),
                                                     Match("换流站*", "一换流站", false)}));
}

TEST(RulelibMatch, ReadsTextsFromStandardInputAndSucceedsWhenAllMatch) {
    // The ? stands for one character, 0 in the first line and ２ in the second. Letter case and
    // full-width forms make no difference to the match.
    const auto run = Rulelib({"match", "BT11?1", "--json"}, "bt1101\nＢＴ１１２１\n");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(JsonLines(run.out), (std::vector<json>{Match("BT11?1", "bt1101", true),
                                                     Match("BT11?1", "ＢＴ１１２１", true)}));
}

}  // namespace
