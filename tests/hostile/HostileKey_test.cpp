// SPDX-License-Identifier: MIT
// Keys and patterns at the limits: empty, all separators, huge, every code
// unit, full-width look-alikes of the separator, and the matcher's worst
// case. No lookup may crash, and each answer is the one the plain
// definition gives: the literal scan for lookups, a dynamic-programming
// table for the matcher.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "HostileLoad.h"
#include "framework/ProjectLib.h"
#include "platform/classlib/Utf8.h"
#include "support/MemoryDocument.h"
#include "support/RuleDocument.h"

namespace {

using GS2BillCommonToolkit::API_IsMHMatch;

CString Units(const std::u16string& units) {
    CString text;
    for (const char16_t u : units)
        text += static_cast<wchar_t>(u);
    return text;
}

CString Text(const std::string& utf8) {
    return classlib::FromUtf8(utf8);
}

// The key of the entry a lookup answers, or "-" for none.
template <class Entry>
std::string KeyOf(const Entry* entry) {
    return entry ? classlib::ToUtf8(entry->Key()) : "-";
}

TEST(HostileKey, LookupsAnswerAsTheLiteralScan) {
    auto manager = qvtest::LoadRuleDocument(
        qvtest::RuleDocument::RuleOne()
            .Raw("<item><qd qdparent=\"P\" qdchild=\"C\" qdbm=\"B1\"/></item>"
                 "<item><qd qdparent=\"A；B\" qdchild=\"C\" qdbm=\"D\"/></item>"
                 "<item><qd qdparent=\"W*\" qdchild=\"*\" qdbm=\"?\"/></item>"
                 "<item><qd qdparent=\"\" qdchild=\"\" qdbm=\"\"/></item>")
            .Utf8());
    ASSERT_EQ(manager->RuleOneEntries().EntryCount(), 4u);
    std::u16string everyUnit;
    for (std::uint32_t u = 1; u <= 0xFFFF; ++u)
        everyUnit += u == ';' ? u'x' : static_cast<char16_t>(u);
    const struct {
        const char* what;
        CString key;
        std::string found;  // the key of the entry found, "-" for none
    } kCases[] = {
        {"empty", CString(), "-"},
        {"only separators", Text(";;"), ";;"},
        {"more separators than any key", Text(";;;;;;"), ";;"},
        {"a plain key", Text("P;C;B1"), "P;C;B1"},
        {"100000 segments after a match", Text("P;C;B1" + qvtest::Repeat(";x", 100000)), "P;C;B1"},
        {"100000 empty segments", Text(qvtest::Repeat(";", 100000)), ";;"},
        {"a segment of a megabyte", Text("W" + std::string(1 << 20, 'a') + ";x;y"), "W*;*;?"},
        {"a key of a megabyte without separators", Text(std::string(1 << 20, 'a')), "-"},
        {"every unit from 1 to U+FFFF but ';'", Text("W") + Units(everyUnit) + Text(";;z"),
         "W*;*;?"},
        {"every unit, NUL included", Units(std::u16string(1, u'\0') + everyUnit + u";;"), "-"},
        // A full-width semicolon splits nothing; it folds to ';' only where
        // two segments are compared.
        {"full-width separator, as stored", Text("A；B;C;D"), "A；B;C;D"},
        {"full-width separator, folded", Text("Ａ；Ｂ;c;d"), "A；B;C;D"},
        {"ASCII separator where the stored key has a full-width one", Text("A;B;C;D"), "-"},
        {"full-width separators only", Text("P；C；B1"), "-"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeyOf(manager->FindRuleOneEntryLiteral(c.key)), c.found);
        EXPECT_EQ(KeyOf(manager->FindRuleOneEntry(c.key)), c.found);
    }
}

// Whether pattern matches the whole of text, by the definition: after row
// i, match[j] says whether the first i code points of pattern match the
// first j of text. Inputs are kept to lower-case ASCII without blanks,
// which the matcher's normalisation leaves as they are.
bool ReferenceMatch(const std::string& pattern, const std::string& text) {
    const std::size_t n = text.size();
    std::vector<char> match(n + 1, 0);
    match[0] = 1;
    for (const char p : pattern) {
        std::vector<char> next(n + 1, 0);
        next[0] = p == '*' && match[0];
        for (std::size_t j = 1; j <= n; ++j) {
            if (p == '*')
                next[j] = match[j] || next[j - 1];
            else
                next[j] = match[j - 1] && (p == '?' || p == text[j - 1]);
        }
        match.swap(next);
    }
    return match[n] != 0;
}

bool Matches(const std::string& pattern, const std::string& text) {
    return API_IsMHMatch(Text(text), Text(pattern));
}

TEST(HostileKey, MatcherAgreesWithTheReferenceOnEveryShortInput) {
    std::mt19937 random(20261224);
    const char kPatternChars[] = {'a', 'b', '*', '?'};
    for (int i = 0; i < 20000; ++i) {
        std::string pattern(random() % 9, ' ');
        for (char& c : pattern)
            c = kPatternChars[random() % 4];
        std::string text(random() % 11, ' ');
        for (char& c : text)
            c = random() % 3 == 0 ? 'b' : 'a';
        ASSERT_EQ(Matches(pattern, text), ReferenceMatch(pattern, text))
            << "pattern \"" << pattern << "\", text \"" << text << "\"";
    }
}

// Long patterns that make a backtracking matcher retry most of the text at
// every star; the answer still comes, and it is the reference's.
TEST(HostileKey, MatcherWorstCasesAnswerAsTheReference) {
    const std::string run(10000, 'a');
    const std::string stars = qvtest::Repeat("*a", 300);
    const struct {
        const char* what;
        std::string pattern;
        std::string text;
        bool match;
    } kCases[] = {
        {"*a...ab against a run of a", "*" + std::string(1000, 'a') + "b", run, false},
        {"*a...ab against a run of a ending in b", "*" + std::string(1000, 'a') + "b", run + "b",
         true},
        {"many stars, then b", stars + "*b", run, false},
        {"many stars against their own length", stars, std::string(300, 'a'), true},
        {"one ? too many", std::string(1001, '?'), std::string(1000, 'a'), false},
        {"a star between long halves", std::string(500, 'a') + "*" + std::string(500, 'a'), run,
         true},
        {"a lone star against a megabyte", "*", std::string(1 << 20, 'a'), true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReferenceMatch(c.pattern, c.text), c.match);
        EXPECT_EQ(Matches(c.pattern, c.text), c.match);
    }
}

}  // namespace
