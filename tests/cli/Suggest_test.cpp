// SPDX-License-Identifier: MIT
// The nearest name to a mistyped one: one slip of the fingers (a letter
// missing, extra, wrong, or two swapped) finds the name meant; a different
// word finds nothing rather than a wrong guess.
#include "Suggest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rulelib::EditDistance;
using rulelib::NearestName;

TEST(Suggest, EditDistanceCountsEachSlipOnce) {
    struct Row {
        const char* a;
        const char* b;
        std::size_t distance;
    };
    const Row rows[] = {
        {"", "", 0},         {"", "find", 4},      {"find", "", 4},
        {"find", "find", 0}, {"FIND", "find", 0},  // ASCII letters without case
        {"fnd", "find", 1},  {"finds", "find", 1}, {"fibd", "find", 1},
        {"fidn", "find", 1},  // adjacent bytes swapped
        {"ca", "abc", 3},     // no byte edited twice: not 2
        {"list", "lsit", 1}, {"dump", "match", 5}, {"变电站", "变电", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " / " + row.b);
        EXPECT_EQ(EditDistance(row.a, row.b), row.distance);
    }
}

TEST(Suggest, NearestNameTakesOnlyANearEnoughCandidate) {
    const std::vector<std::string> commands = {"list", "dump", "find", "check", "match", "enums"};
    const std::vector<std::string> options = {"help", "type", "names", "one",
                                              "two",  "json", "strict"};
    struct Row {
        const char* word;
        const std::vector<std::string>* candidates;
        const char* nearest;
    };
    const Row rows[] = {
        {"fnd", &commands, "find"},    {"lsit", &commands, "list"}, {"enum", &commands, "enums"},
        {"Check", &commands, "check"}, {"lookup", &commands, ""},   {"ls", &commands, ""},
        {"", &commands, ""},           {"jsn", &options, "json"},   {"stirct", &options, "strict"},
        {"strt", &options, "strict"},  // two edits from a longer name
        {"onw", &options, "one"},      {"to", &options, "two"},     {"x", &options, ""},
        {"tpe", &options, "type"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(NearestName(row.word, *row.candidates), row.nearest);
    }
}

}  // namespace
