// SPDX-License-Identifier: MIT
// The prepared tables against the literal scans they stand in for, on many
// random indexes and keys: every answer must be the same entry.
#include "rules/PreparedLookup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "index/RuleItemFiler.h"
#include "index/RuleItemMap.h"
#include "rules/LiteralLookup.h"

namespace {

// Answers are compared by entry address, so the id never decides whether a check passes.
struct Item {
    int id;
};
using Index = RuleItemMap<Item*>;

// Pieces that segments are made of: every form the matcher normalises or
// trims, both wildcards in both widths, "other" in several cases and widths,
// a zero unit, a surrogate pair and a lone surrogate, and the separator
// itself, which changes the number of segments.
const std::vector<std::wstring>& Pieces() {
    // Built once, on the first call. The zero unit needs the count-and-character constructor,
    // because a plain literal would end at that unit and give an empty string.
    static const std::vector<std::wstring> pieces = {L"a",
                                                     L"A",
                                                     L"\xFF41",
                                                     L"\xFF21",
                                                     L"b",
                                                     L"*",
                                                     L"?",
                                                     L"\xFF0A",
                                                     L"\xFF1F",
                                                     L"other",
                                                     L"OTHER",
                                                     L"Other",
                                                     L"\xFF4F\xFF54\xFF48\xFF45\xFF52",
                                                     L" ",
                                                     L"\x3000",
                                                     L"\t",
                                                     std::wstring(1, L'\0'),
                                                     L"\xD840\xDC00",
                                                     L"\xD800",
                                                     L"变",
                                                     L";",
                                                     L"ab*",
                                                     L"a?b"};
    return pieces;
}

// Makes keys from a single seeded generator, so a seed reported by a failing test reproduces the
// same index and queries. Adding or reordering draws changes everything generated after them.
class KeyMaker {
  public:
    explicit KeyMaker(std::uint32_t seed) : m_random(seed) {}

    // Joins zero to three pieces, so a segment may be empty, and a ";" among the pieces splits it
    // into more segments than the caller counted.
    std::wstring Segment() {
        std::wstring segment;
        for (int n = Below(4); n > 0; --n)
            segment += Pieces()[static_cast<std::size_t>(Below(static_cast<int>(Pieces().size())))];
        return segment;
    }
    std::wstring Key() {
        // Now and then a key long enough to leave every inline buffer.
        const int segments = Below(100) == 0 ? 40 + Below(5) : Below(5);
        std::wstring key;
        // The separator goes before each segment but the first, so a count of zero and a single
        // empty segment both give the empty key.
        for (int i = 0; i < segments; ++i)
            key += (i ? L";" : L"") + Segment();
        // The run of x lengthens the last segment rather than adding one, which makes a key long
        // without making it rich in segments.
        if (Below(100) == 0)
            key += std::wstring(300, L'x');
        return key;
    }
    // A stored key seen through a query's eyes: other case and width,
    // blanks at the ends, a segment more or fewer.
    std::wstring Variant(std::wstring key) {
        // A third of the lower-case ASCII letters turn upper case and a quarter of the rest full
        // width, so about half stay as they are. For example, "b" may become "B" or U+FF42.
        for (wchar_t& c : key) {
            if (c >= L'a' && c <= L'z' && Below(3) == 0)
                c = static_cast<wchar_t>(c - L'a' + L'A');
            else if (c >= L'a' && c <= L'z' && Below(4) == 0)
                c = static_cast<wchar_t>(c - L'a' + 0xFF41);
        }
        // Three of the six outcomes leave the segments and ends alone, so about half the variants
        // differ in letter form at most.
        switch (Below(6)) {
            case 0:
                key = L" " + key + L"\x3000";
                break;
            case 1:
                key += L";" + Segment();
                break;
            // Drops the last segment: "a;b;c" becomes "a;b", and a key with no separator becomes
            // empty.
            case 2:
                key = key.substr(0, key.rfind(L';') == std::wstring::npos ? 0 : key.rfind(L';'));
                break;
            default:
                break;
        }
        return key;
    }
    // Draws from 0 to n - 1. The distribution needs n to be at least 1, so a caller picking from a
    // container must first know it is not empty.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

  private:
    std::mt19937 m_random;
};

// Passes the length explicitly so that a zero unit inside the key does not cut it short.
CString Text(const std::wstring& s) {
    return CString(s.data(), static_cast<int>(s.size()));
}

std::string Show(const CString& key) {
    std::string out;
    for (int i = 0; i < key.GetLength(); ++i) {
        const auto u = static_cast<unsigned>(key[i]);
        if (u >= 0x20 && u < 0x7F)
            out += static_cast<char>(u);
        else
            out += "\\u{" + std::to_string(u) + "}";
    }
    return out;
}

// Files key as the loader does: an existing entry is removed first. Through
// a filer, the key's digest is taken as it is filed; without one, the
// tables read the key when they are built. Both must give the same tables.
void File(Index& index, const std::wstring& key, int id, bool withDigest) {
    const CString text = Text(key);
    if (withDigest) {
        RuleItemFiler<Index> filer(index);
        filer.Store(text.GetString(), text.GetLength(), std::make_unique<Item>(Item{id}));
        return;
    }
    if (index.FindEntry(text).entry)
        index.RemoveAndDeleteEntry(text);
    index.InsertEntry(text, new Item{id});
}

std::string Describe(const Index& index) {
    std::string out;
    for (auto* e = index.FirstEntry(); e; e = index.NextEntry(e))
        out += "  [" + Show(e->Key()) + "]\n";
    return out;
}

// Two answers with where they stand are the same, and the position is the
// entry's own in iteration order.
void ExpectSameLocation(const LocatedEntry<Index::Entry>& prepared,
                        const LocatedEntry<Index::Entry>& literal,
                        const std::vector<const Index::Entry*>& order) {
    EXPECT_EQ(prepared.entry, literal.entry);
    EXPECT_EQ(prepared.position, literal.position);
    EXPECT_EQ(prepared.catchAll, literal.catchAll);
    if (literal.entry) {
        ASSERT_LT(literal.position, order.size());
        EXPECT_EQ(order[literal.position], literal.entry);
    }
}

void ExpectSameAnswers(const Index& index, KeyMaker& keys, int queries) {
    const PreparedRuleOne<Index> ruleOne(index);
    const PreparedRuleTwo<Index> ruleTwo(index);
    std::vector<std::wstring> stored;
    std::vector<const Index::Entry*> order;
    for (auto* e = index.FirstEntry(); e; e = index.NextEntry(e)) {
        stored.emplace_back(e->Key().GetString(), static_cast<std::size_t>(e->Key().GetLength()));
        order.push_back(e);
    }
    for (int q = 0; q < queries; ++q) {
        std::wstring query = keys.Key();
        if (!stored.empty() && keys.Below(2) == 0)
            query = keys.Variant(
                stored[static_cast<std::size_t>(keys.Below(static_cast<int>(stored.size())))]);
        const CString key = Text(query);
        ASSERT_EQ(ruleOne.Find(key), rulelookup::LiteralRuleOne(index, key))
            << "rule one, query [" << Show(key) << "] over\n"
            << Describe(index);
        ASSERT_EQ(ruleTwo.Find(key), rulelookup::LiteralRuleTwo(index, key))
            << "rule two, query [" << Show(key) << "] over\n"
            << Describe(index);
        {
            SCOPED_TRACE("located, query [" + Show(key) + "] over\n" + Describe(index));
            ExpectSameLocation(ruleOne.Locate(key), rulelookup::LocateRuleOne(index, key), order);
            const auto two = rulelookup::LocateRuleTwo(index, key);
            ExpectSameLocation(ruleTwo.Locate(key), two, order);
            // Rule one knows no catch-all.
            EXPECT_FALSE(ruleOne.Locate(key).catchAll);
            if (testing::Test::HasFailure())
                return;
        }
    }
}

TEST(PreparedLookup, AnswersAsTheLiteralScanOnRandomIndexes) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        KeyMaker keys(seed);
        Index index;
        const int steps = keys.Below(60);
        for (int step = 0; step < steps; ++step) {
            if (index.EntryCount() > 0 && keys.Below(5) == 0)
                index.RemoveAndDeleteEntry(index.FirstEntry()->Key());
            else
                File(index, keys.Key(), step, (seed + static_cast<std::uint32_t>(step)) % 3 != 0);
        }
        ExpectSameAnswers(index, keys, 60);
        index.DeleteAllEntries();
        if (HasFatalFailure())
            return;
    }
}

// Growth and shrinking reorder the bins; the tables follow whatever order
// the index has.
TEST(PreparedLookup, AnswersAsTheLiteralScanAfterTheIndexGrewAndShrank) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        KeyMaker keys(1000 + seed);
        Index index;
        for (int i = 0; i < 500; ++i)
            File(index, keys.Key() + L";" + std::to_wstring(i % 97), i, seed % 2 == 0);
        while (index.EntryCount() > 25) {
            CString victim = index.FirstEntry()->Key();
            for (int skip = keys.Below(7); skip > 0; --skip) {
                const auto* next = index.NextEntry(index.FindEntry(victim).entry);
                if (next)
                    victim = next->Key();
            }
            index.RemoveAndDeleteEntry(victim);
        }
        ASSERT_LT(index.BinCount(), 521u) << "the index did not shrink";
        ExpectSameAnswers(index, keys, 300);
        index.DeleteAllEntries();
        if (HasFatalFailure())
            return;
    }
}

// A key of more segments than a digest counts is filed without one and read
// when the tables are built; beside it, keys filed with digests that its
// segments begin like.
TEST(PreparedLookup, KeysWithMoreSegmentsThanADigestCountsAnswerAsTheScan) {
    Index index;
    std::wstring longest;
    for (std::uint32_t i = 0; i <= RuleKeyDigest::kMostSegments; ++i)
        longest += i ? L";a" : L"a";
    File(index, longest, 0, true);
    File(index, L"a;a", 1, true);
    File(index, L"a;*;other", 2, true);
    const auto* filed = index.FindEntry(Text(longest)).entry;
    ASSERT_NE(filed, nullptr);
    EXPECT_FALSE(filed->Digest().Known());
    EXPECT_TRUE(index.FindEntry(Text(L"a;a")).entry->Digest().Known());
    const PreparedRuleOne<Index> ruleOne(index);
    const PreparedRuleTwo<Index> ruleTwo(index);
    for (const std::wstring& query : {longest, longest + L";b", std::wstring(L"a;a"),
                                      std::wstring(L"a;b;c"), std::wstring(L"a;A;x")}) {
        const CString key = Text(query);
        EXPECT_EQ(ruleOne.Find(key), rulelookup::LiteralRuleOne(index, key));
        EXPECT_EQ(ruleTwo.Find(key), rulelookup::LiteralRuleTwo(index, key));
    }
    index.DeleteAllEntries();
}

}  // namespace
