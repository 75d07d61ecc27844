// SPDX-License-Identifier: MIT
// What the reachability analysis finds on small indexes whose answer is
// known: who hides an entry and how, which keys still reach an entry that
// shorter keys never do, lookalikes of the catch-all, and the bound on pair
// comparisons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inspect/Reachability.h"

namespace {

using inspect::HideHow;
using inspect::ReachFinding;
using inspect::ReachKind;

std::vector<CString> Keys(std::initializer_list<const wchar_t*> keys) {
    std::vector<CString> out;
    for (const wchar_t* k : keys)
        out.emplace_back(k);
    return out;
}

// The findings as "kind entry: hider/how ...", 1-based, for comparing whole;
// a lookalike with its segment.
std::string Summary(const inspect::Reachability& result) {
    std::string out;
    for (const ReachFinding& f : result.findings) {
        out += f.kind == ReachKind::Unreachable ? "unreachable "
               : f.kind == ReachKind::LongerKeysOnly
                   ? "longer " + std::to_string(f.minSegments) + " "
                   : "lookalike ";
        out += std::to_string(f.entry + 1) + ":";
        if (f.kind == ReachKind::CatchAllLookalike)
            out += " segment " + std::to_string(f.segment + 1);
        for (const auto& by : f.hiddenBy)
            out += " " + std::to_string(by.position + 1) + "/" + inspect::HideHowName(by.how);
        out += "; ";
    }
    return out;
}

struct Case {
    const char* name;
    std::vector<CString> keys;  // in lookup order
    const char* expected;
};

TEST(Reachability, RuleOneNamesWhoHidesEachEntryAndHow) {
    const Case cases[] = {
        {"stars first hide every later entry, shorter keys stopping at them",
         Keys({L"*;*;*", L"p;c;b1", L"p;c", L"p;c;b2;x"}),
         "unreachable 2: 1/answers; unreachable 3: 1/ends-search 1/answers; "
         "unreachable 4: 1/answers 3/answers; "},
        {"width and case make no difference to a lookup",
         Keys({L"bt;X;BT1103", L"\uFF22\uFF34;x;bt1103"}), "unreachable 2: 1/answers; "},
        {"a glob covers a literal segment, a shorter entry covers a longer one",
         Keys({L"p;c;b*", L"p;c;b1", L"p", L"p;d;x"}),
         "unreachable 2: 1/answers; longer 3 3: 1/ends-search; unreachable 4: 3/answers; "},
        {"a later entry is never hidden by one behind it", Keys({L"p;c;b1", L"p;c;*"}), ""},
        {"? is one character, not any: it covers neither empty nor longer segments",
         Keys({L"?;?;?", L"p;c;b", L"p;c;b1", L"p;c;", L" ;c;b"}), "unreachable 2: 1/answers; "},
        {"a glob does not cover a glob it does not equal", Keys({L"p;c;b*", L"p;c;b?"}), ""},
        {"keys of its own count stop at a longer entry; longer keys still reach it",
         Keys({L"p;c;b;x", L"q;c;b", L"r"}),
         "longer 4 2: 1/ends-search; longer 4 3: 1/ends-search; "},
        {"a longer entry hides only when its extra segments match anything",
         Keys({L"p;c;b;*", L"p;c;b", L"q;c;b;x", L"q;c;b"}),
         "unreachable 2: 1/ends-search 1/answers; longer 4 4: 1/ends-search; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Summary(inspect::AnalyseRuleOne(c.keys, SIZE_MAX)), c.expected);
    }
}

TEST(Reachability, RuleTwoWeighsFullMatchesAndTheCatchAll) {
    const Case cases[] = {
        {"an equal entry after folding never answers", Keys({L"y;b1", L"Y;\uFF42\uFF11"}),
         "unreachable 2: 1/answers; "},
        {"segment counts must be equal to take a full match", Keys({L"y;*", L"y;b;c", L"y"}), ""},
        {"a hidden catch-all still answers when no later entry records its keys",
         Keys({L"*;*", L"other;b1"}), ""},
        {"a later catch-all at the same or an earlier segment takes its keys",
         Keys({L"*;*", L"y;other", L"*;other", L"other;x"}),
         "unreachable 2: 1/answers 4/catch-all; unreachable 3: 1/answers 4/catch-all; "},
        {"a later catch-all behind it takes nothing", Keys({L"*;*", L"other;x", L"y;other"}), ""},
        {"lookalikes of the catch-all are named, and compared as text",
         Keys({L"y;OTHER", L"y;Other", L"y;\uFF4F\uFF54\uFF48\uFF45\uFF52", L"y; other",
               L"y;other"}),
         "lookalike 1: segment 2; unreachable 2: 1/answers; lookalike 2: segment 2; "
         "unreachable 3: 1/answers; lookalike 3: segment 2; unreachable 4: 1/answers; "
         "lookalike 4: segment 2; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Summary(inspect::AnalyseRuleTwo(c.keys, SIZE_MAX)), c.expected);
    }
}

TEST(Reachability, StopsComparingPairsAtTheBoundAndSaysWhere) {
    // Wildcard entries that cover nothing: every later entry is compared
    // with each of them.
    std::vector<CString> keys;
    for (int i = 0; i < 100; ++i)
        keys.push_back(CString(L"w") + CString(std::to_wstring(i).c_str()) + L"*;c;b");
    keys.push_back(L"*;*;*");
    keys.push_back(L"p;c;b");
    const auto bounded = inspect::AnalyseRuleOne(keys, 1000);
    EXPECT_TRUE(bounded.stopped);
    EXPECT_EQ(bounded.comparisons, 1000u);
    EXPECT_LT(bounded.stoppedAt, keys.size());
    // Found once the bound allows it; entries hidden by an equal key are
    // found whatever the bound.
    const auto full = inspect::AnalyseRuleOne(keys, SIZE_MAX);
    EXPECT_FALSE(full.stopped);
    EXPECT_EQ(Summary(full), "unreachable 102: 101/answers; ");
    keys.push_back(L"P;c;b");
    EXPECT_NE(Summary(inspect::AnalyseRuleOne(keys, 0)).find("unreachable 103: 102/answers"),
              std::string::npos);
}

}  // namespace
