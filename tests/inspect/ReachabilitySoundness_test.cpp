// SPDX-License-Identifier: MIT
// Soundness of the reachability analysis, shown exhaustively on small
// in-memory indexes: every entry it calls unreachable is one that no key
// gets as its answer from the production lookups.
//
// Scope (each index is tried with the rule-one and the rule-two lookup):
// - Entry segments: "a", "A", "ａ", "b", "ab", "", " ", U+3000, "*", "＊",
//   "?", "a*", "other", "OTHER" (14). An entry joins 1 to 3 of them with
//   ";" (2954 entries; the lone "" is the key of no segments). An index
//   holds distinct stored keys in a given lookup order.
// - Phase 1: every index of one entry of up to 3 segments, and every index
//   of two entries of up to 2 segments each (47,054 indexes).
// - Phase 2: every index of three entries of up to 3 segments drawn from a
//   set of three segments, for six sets chosen by fault class: {a, *, ?},
//   {a, ａ, a*}, {"", " ", ?}, {a, other, OTHER}, {b, ab, ＊},
//   {other, *, U+3000} (6 × 39³ = 355,914 indexes).
// - Phase 3: 30,000 indexes each of two, three and four entries of up to 3
//   segments from all 2954, drawn by a fixed-seed generator.
// - Keys: every key of 0 to 3 segments from a set of key segments, and
//   every key of 4 segments whose fourth is "a" or "z" where an index has
//   an entry of 3 segments. The matcher normalises a query before matching
//   it, so a set holds one text per normalised form: phases 1 and 3 use
//   "a", "B", "ab", " ", "*", "?", "a*", "OTHER" (the forms of the 14 entry
//   segments), "z" (held by no entry) and "otherz" (longer than every entry
//   segment); phase 2 uses the forms of its set's segments with "", "z",
//   "otherz" and a text one of them matches as a glob.
// - A key is tried only on an index where the analysis flags an entry: an
//   index with nothing flagged has nothing to prove.
// The production lookups are the literal scan and, where the build has
// them, the prepared tables, held against each other for every key tried.
//
// Builds with sanitizers, Debug builds and Windows builds (run under wine)
// run a reduced scope: every seventh index of each phase, phase 1 with
// single entries of up to 2 segments, phase 2 with its first set only and
// entries of up to 2 segments, phase 3 with a tenth of the samples.
// QV_REACH_SCOPE=full or =small in the environment overrides the build's
// choice.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "framework/ClassLib.h"
#include "framework/ProjectLib.h"
#include "index/RuleKeyDigest.h"
#include "inspect/Reachability.h"
#include "rules/LiteralLookup.h"
#if !defined(QVRULELIB_LITERAL_LOOKUPS)
#include "rules/PreparedLookup.h"
#endif

namespace {

using inspect::ReachKind;

const wchar_t* const kSegments[] = {L"a",      L"A", L"\uFF41", L"b", L"ab", L"",      L" ",
                                    L"\u3000", L"*", L"\uFF0A", L"?", L"a*", L"other", L"OTHER"};
bool SmallScope() {
    if (const char* scope = std::getenv("QV_REACH_SCOPE"))
        return std::strcmp(scope, "full") != 0;
#if defined(QV_REACH_SMALL_SCOPE)
    return true;
#else
    return false;
#endif
}

// Every key of 1 to maxSegments segments from alphabet, joined with ';'.
std::vector<CString> Entries(const std::vector<CString>& alphabet, int maxSegments) {
    std::vector<CString> out;
    std::vector<CString> level = {CString()};
    for (int n = 1; n <= maxSegments; ++n) {
        std::vector<CString> next;
        for (const CString& prefix : level) {
            for (const CString& s : alphabet)
                next.push_back(n == 1 ? s : prefix + L";" + s);
        }
        out.insert(out.end(), next.begin(), next.end());
        level = std::move(next);
    }
    return out;
}

template <class Texts>
std::vector<CString> Alphabet(const Texts& segments) {
    std::vector<CString> out;
    for (const wchar_t* s : segments)
        out.emplace_back(s);
    return out;
}

std::vector<CString> Alphabet(std::initializer_list<const wchar_t*> segments) {
    return Alphabet<std::initializer_list<const wchar_t*>>(segments);
}

// An index as the lookups read it: entries in the order given.
struct TestEntry {
    CString key;
    const CString& Key() const noexcept { return key; }
    RuleKeyView KeyView() const noexcept { return RuleKeyView(key); }
    RuleKeyDigest Digest() const noexcept { return {}; }  // read from the key
};

class TestIndex {
  public:
    using Entry = TestEntry;
    explicit TestIndex(const std::vector<CString>& keys) {
        for (const CString& k : keys)
            m_entries.push_back({k});
    }
    std::size_t EntryCount() const noexcept { return m_entries.size(); }
    std::uint64_t DigestSeed() const noexcept { return 1; }
    template <class Visit>
    void ForEachEntry(Visit&& visit) const {
        for (const Entry& e : m_entries)
            visit(&e);
    }
    const Entry* FirstEntry() const noexcept { return m_entries.data(); }
    const Entry* NextEntry(const Entry* e) const noexcept {
        return e + 1 == m_entries.data() + m_entries.size() ? nullptr : e + 1;
    }
    std::size_t PositionOf(const Entry* e) const noexcept {
        return e ? static_cast<std::size_t>(e - m_entries.data()) : SIZE_MAX;
    }

  private:
    std::vector<Entry> m_entries;
};

// The keys tried on an index whose longest entry has most segments.
class KeySets {
  public:
    explicit KeySets(const std::vector<CString>& symbols) {
        m_upTo[0] = {CString()};
        const std::vector<CString> all = Entries(symbols, 3);
        for (const CString& key : all) {
            const int n = SegmentsOf(key);
            for (int most = n; most <= 3; ++most)
                m_upTo[most].push_back(key);
        }
        // Longer keys: every 3-segment key with "a" or "z" added.
        for (const CString& key : all) {
            if (SegmentsOf(key) != 3)
                continue;
            for (const wchar_t* tail : {L"a", L"z"})
                m_four.push_back(key + L";" + tail);
        }
    }
    // Every key of up to most + 1 segments that the scope names.
    template <class Visit>
    void ForEach(int most, Visit&& visit) const {
        for (const CString& key : m_upTo[std::min(most + 1, 3)])
            visit(key);
        if (most >= 3)
            for (const CString& key : m_four)
                visit(key);
    }

  private:
    static int SegmentsOf(const CString& key) {
        return GS2BillCommonToolkit::API_GetValueList(key, L';').GetSize();
    }
    std::vector<CString> m_upTo[4];
    std::vector<CString> m_four;
};

struct Outcome {
    std::atomic<long long> indexes{0};
    std::atomic<long long> flagged{0};
    std::atomic<long long> keysTried{0};
    std::mutex mutex;
    std::vector<std::string> failures;  // the first few
};

std::string Describe(const std::vector<CString>& keys, const CString& key, std::size_t entry,
                     bool ruleTwo) {
    std::string out = ruleTwo ? "rule two [" : "rule one [";
    for (const CString& k : keys)
        out += " \"" + classlib::ToUtf8(k) + "\"";
    return out + " ]: flagged entry " + std::to_string(entry + 1) + " answers \"" +
           classlib::ToUtf8(key) + "\"";
}

// Checks one index with one lookup; records a failure when a flagged entry
// is some key's answer, or when the two production lookups disagree.
void Verify(const std::vector<CString>& keys, bool ruleTwo, const KeySets& keySets,
            Outcome& outcome) {
    ++outcome.indexes;
    const inspect::Reachability result =
        ruleTwo ? inspect::AnalyseRuleTwo(keys, SIZE_MAX) : inspect::AnalyseRuleOne(keys, SIZE_MAX);
    std::vector<bool> flagged(keys.size(), false);
    bool any = false;
    for (const auto& f : result.findings) {
        if (f.kind == ReachKind::Unreachable)
            flagged[f.entry] = any = true;
    }
    if (!any)
        return;
    ++outcome.flagged;
    const TestIndex index(keys);
    int most = 0;
    for (const CString& k : keys)
        most = std::max(most, GS2BillCommonToolkit::API_GetValueList(k, L';').GetSize());
#if !defined(QVRULELIB_LITERAL_LOOKUPS)
    const PreparedRuleOne<TestIndex> ruleOneTable(index);
    const PreparedRuleTwo<TestIndex> ruleTwoTable(index);
#endif
    long long tried = 0;
    bool failed = false;
    keySets.ForEach(most, [&](const CString& key) {
        if (failed)
            return;
        ++tried;
        const TestEntry* answer = ruleTwo ? rulelookup::LiteralRuleTwo(index, key)
                                          : rulelookup::LiteralRuleOne(index, key);
        const std::size_t at = index.PositionOf(answer);
#if !defined(QVRULELIB_LITERAL_LOOKUPS)
        const TestEntry* prepared = ruleTwo ? ruleTwoTable.Find(key) : ruleOneTable.Find(key);
        const std::size_t tableAt = index.PositionOf(prepared);
        if (tableAt != at) {
            failed = true;
            std::lock_guard<std::mutex> lock(outcome.mutex);
            outcome.failures.push_back("the production lookups disagree on " +
                                       Describe(keys, key, at, ruleTwo));
            return;
        }
#endif
        if (at != SIZE_MAX && flagged[at]) {
            failed = true;
            std::lock_guard<std::mutex> lock(outcome.mutex);
            if (outcome.failures.size() < 10)
                outcome.failures.push_back(Describe(keys, key, at, ruleTwo));
        }
    });
    outcome.keysTried += tried;
}

bool DistinctKeys(const std::vector<CString>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j)
            if (keys[i] == keys[j])
                return false;
    return true;
}

// Checks the count indexes numbered 0..count-1 that build(number, keys)
// makes (in the reduced scope every seventh), split over two threads.
template <class Build>
void OnTwoThreads(long long count, const KeySets& keySets, Outcome& outcome, Build build) {
    const long long step = SmallScope() ? 7 : 1;
    auto work = [&](int worker) {
        std::vector<CString> keys;
        for (long long n = worker * step; n < count; n += 2 * step) {
            build(n, keys);
            if (!DistinctKeys(keys))
                continue;
            Verify(keys, false, keySets, outcome);
            Verify(keys, true, keySets, outcome);
        }
    };
    std::thread other(work, 1);
    work(0);
    other.join();
}

void Report(const char* phase, Outcome& outcome) {
    std::printf("%s: %lld indexes, %lld with an entry flagged, %lld keys tried\n", phase,
                outcome.indexes.load(), outcome.flagged.load(), outcome.keysTried.load());
    for (const std::string& f : outcome.failures)
        ADD_FAILURE() << f;
}

const KeySets& AllKeys() {
    static const KeySets keys(
        Alphabet({L"a", L"B", L"ab", L" ", L"*", L"?", L"a*", L"OTHER", L"z", L"otherz"}));
    return keys;
}

const std::vector<CString>& AllEntries(int maxSegments) {
    static const std::vector<CString> entries[] = {{},
                                                   Entries(Alphabet(kSegments), 1),
                                                   Entries(Alphabet(kSegments), 2),
                                                   Entries(Alphabet(kSegments), 3)};
    return entries[maxSegments];
}

TEST(ReachabilitySoundness, NoFlaggedEntryOfOneOrTwoEntryIndexesIsEverAnAnswer) {
    const std::vector<CString>& singles = AllEntries(SmallScope() ? 2 : 3);
    const std::vector<CString>& entries = AllEntries(2);
    const auto one = static_cast<long long>(singles.size());
    const auto size = static_cast<long long>(entries.size());
    Outcome outcome;
    OnTwoThreads(one + size * size, AllKeys(), outcome,
                 [&](long long n, std::vector<CString>& keys) {
                     if (n < one)
                         keys = {singles[static_cast<std::size_t>(n)]};
                     else
                         keys = {entries[static_cast<std::size_t>((n - one) / size)],
                                 entries[static_cast<std::size_t>((n - one) % size)]};
                 });
    Report("one and two entries", outcome);
    EXPECT_GT(outcome.flagged.load(), 0);
}

// A reduced set of entry segments and the keys' segments that go with it:
// one of each text the matcher tells the entry segments apart by, plus
// "z", held by no entry, and "otherz", longer than every entry segment.
struct ReducedScope {
    std::vector<CString> segments;
    std::vector<CString> keySegments;
};

TEST(ReachabilitySoundness, NoFlaggedEntryOfThreeEntryIndexesIsEverAnAnswer) {
    std::vector<ReducedScope> scopes = {
        {Alphabet({L"a", L"*", L"?"}), Alphabet({L"a", L"", L"*", L"?", L"ab", L"z", L"otherz"})},
        {Alphabet({L"a", L"\uFF41", L"a*"}), Alphabet({L"A", L"a*", L"ab", L"", L"z", L"otherz"})},
        {Alphabet({L"", L" ", L"?"}), Alphabet({L"", L"?", L"a", L"ab", L"z", L"otherz"})},
        {Alphabet({L"a", L"other", L"OTHER"}), Alphabet({L"a", L"other", L"", L"z", L"otherz"})},
        {Alphabet({L"b", L"ab", L"\uFF0A"}), Alphabet({L"b", L"ab", L"*", L"", L"z", L"otherz"})},
        {Alphabet({L"other", L"*", L"\u3000"}),
         Alphabet({L"other", L"*", L" ", L"a", L"z", L"otherz"})},
    };
    if (SmallScope())
        scopes.resize(1);
    Outcome outcome;
    for (const ReducedScope& scope : scopes) {
        const KeySets keys(scope.keySegments);
        const std::vector<CString> entries = Entries(scope.segments, SmallScope() ? 2 : 3);
        const auto size = static_cast<long long>(entries.size());
        OnTwoThreads(size * size * size, keys, outcome,
                     [&](long long n, std::vector<CString>& index) {
                         index = {entries[static_cast<std::size_t>(n / (size * size))],
                                  entries[static_cast<std::size_t>(n / size % size)],
                                  entries[static_cast<std::size_t>(n % size)]};
                     });
    }
    Report("three entries, reduced segments", outcome);
    EXPECT_GT(outcome.flagged.load(), 0);
}

TEST(ReachabilitySoundness, NoFlaggedEntryOfSampledIndexesIsEverAnAnswer) {
    constexpr long long kSampled = 30000;  // of each size: two, three and four entries
    const std::vector<CString>& entries = AllEntries(3);
    const long long samples = SmallScope() ? kSampled / 10 : kSampled;
    Outcome outcome;
    OnTwoThreads(3 * samples, AllKeys(), outcome, [&](long long n, std::vector<CString>& keys) {
        // Each index from its own number, so the split over threads
        // changes nothing.
        std::mt19937_64 random(static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ULL + 19);
        std::uniform_int_distribution<std::size_t> pick(0, entries.size() - 1);
        keys.assign(static_cast<std::size_t>(2 + n % 3), CString());
        for (CString& k : keys)
            k = entries[pick(random)];
    });
    Report("two to four entries, sampled", outcome);
    EXPECT_GT(outcome.flagged.load(), 0);
}

}  // namespace
