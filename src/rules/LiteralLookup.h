// SPDX-License-Identifier: MIT
// The two lookups as literal scans of an index: every entry in iteration
// order, its key split and matched segment by segment through the sibling
// library, the catch-all segment tested through the framework. These scans
// define every answer; faster ways of computing them are held against them.
//
// Each scan reports its steps to a tracer, for tools that explain an answer.
// The tracer only watches: it cannot change what the scan examines or
// returns. Without one the scans use NoTrace, whose calls are empty inline
// functions, so the reference scans compile to no more than the loop itself.
//
// Index is a RuleItemMap. Read-only: any number of threads may scan one index
// at once while nothing changes it. Raises what the sibling library raises
// (std::bad_alloc), and what the tracer raises.
#ifndef QVZJQD2YS_RULES_LITERAL_LOOKUP_H
#define QVZJQD2YS_RULES_LITERAL_LOOKUP_H

#include <cstdint>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "framework/ProjectLib.h"
#include "framework/Vantor.h"
#include "rules/LocatedEntry.h"
#include "rules/RuleKeys.h"

namespace rulelookup {

// The catch-all segment of a rule-two key.
inline constexpr const wchar_t* kCatchAllSegment = L"other";

// What a scan tells its tracer, in the order it happens. Entries are those of
// the index; texts are borrowed for the call only. Positions are 0-based.
//   Examine(entry, segments): the scan takes the next entry in iteration
//     order, whose key split into that many segments. Called once for every
//     entry the scan looks at, so counting the calls numbers the entries as
//     the iteration order does.
//   Mismatch(entry, position, query, stored): positions before position
//     matched; at position the matcher rejected the stored segment for the
//     query segment. The entry is given up.
//   Longer(entry): rule one only. The entry has more segments than the key
//     and ends the whole search with no answer.
//   CatchAll(entry, position): rule two only. The stored segment at position
//     is "other", reached because every earlier position matched: the entry
//     is now the answer of last resort, replacing any earlier one.
//   Match(entry): every position matched; the scan returns the entry.
struct NoTrace {
    template <class Entry>
    void Examine(const Entry*, int) noexcept {}
    template <class Entry>
    void Mismatch(const Entry*, int, const CString&, const CString&) noexcept {}
    template <class Entry>
    void Longer(const Entry*) noexcept {}
    template <class Entry>
    void CatchAll(const Entry*, int) noexcept {}
    template <class Entry>
    void Match(const Entry*) noexcept {}
};

// The first entry whose m segments all match the key's first m; null when
// none does, or when an entry with more segments than the key comes first.
template <class Index, class Tracer>
const typename Index::Entry* LiteralRuleOne(const Index& index, const CString& key,
                                            Tracer& tracer) {
    using GS2BillCommonToolkit::API_GetValueList;
    using GS2BillCommonToolkit::API_IsMHMatch;
    const CSimpleArray<CString> query = API_GetValueList(key, rulekeys::kSegmentSeparator);
    const int n = query.GetSize();
    if (index.EntryCount() == 0)
        return nullptr;
    for (const auto* entry = index.FirstEntry(); entry; entry = index.NextEntry(entry)) {
        const CString stored(entry->Key());
        const CSimpleArray<CString> segments =
            API_GetValueList(stored, rulekeys::kSegmentSeparator);
        const int m = segments.GetSize();
        tracer.Examine(entry, m);
        // An entry longer than the query ends the whole search.
        if (m > n) {
            tracer.Longer(entry);
            return nullptr;
        }
        int i = 0;
        while (i < m && API_IsMHMatch(query[i], segments[i]))
            ++i;
        if (i == m) {
            tracer.Match(entry);
            return entry;
        }
        tracer.Mismatch(entry, i, query[i], segments[i]);
    }
    return nullptr;
}

template <class Index>
const typename Index::Entry* LiteralRuleOne(const Index& index, const CString& key) {
    NoTrace none;
    return LiteralRuleOne(index, key, none);
}

// The first entry with as many segments as the key, all matching; failing
// that, the last entry at which a segment "other" was reached; else null.
template <class Index, class Tracer>
const typename Index::Entry* LiteralRuleTwo(const Index& index, const CString& key,
                                            Tracer& tracer) {
    using GS2BillCommonToolkit::API_GetValueList;
    using GS2BillCommonToolkit::API_IsMHMatch;
    using vantor::commkit::DataConvert;
    const CSimpleArray<CString> query = API_GetValueList(key, rulekeys::kSegmentSeparator);
    const int n = query.GetSize();
    const typename Index::Entry* catchAll = nullptr;
    if (index.EntryCount() == 0)
        return nullptr;
    for (const auto* entry = index.FirstEntry(); entry; entry = index.NextEntry(entry)) {
        const CString stored(entry->Key());
        const CSimpleArray<CString> segments =
            API_GetValueList(stored, rulekeys::kSegmentSeparator);
        const int m = segments.GetSize();
        tracer.Examine(entry, m);
        // Positions are compared while both lists last; an entry whose
        // segments run out before the query's does not match.
        int i = 0;
        for (; i < n && i < m; ++i) {
            // Tested before the match, so the entry is recorded even when
            // this or a later segment does not match.
            if (DataConvert::StringEqual(segments[i], kCatchAllSegment)) {
                catchAll = entry;
                tracer.CatchAll(entry, i);
            }
            if (!API_IsMHMatch(query[i], segments[i])) {
                tracer.Mismatch(entry, i, query[i], segments[i]);
                break;
            }
        }
        if (i == n && m == n) {
            tracer.Match(entry);
            return entry;
        }
    }
    return catchAll;
}

template <class Index>
const typename Index::Entry* LiteralRuleTwo(const Index& index, const CString& key) {
    NoTrace none;
    return LiteralRuleTwo(index, key, none);
}

// A tracer that notes where the scan's answer stands: the position of the
// entry examined last, and of the last catch-all reached.
class Locator : public NoTrace {
  public:
    template <class Entry>
    void Examine(const Entry*, int) noexcept {
        ++m_examined;
    }
    template <class Entry>
    void CatchAll(const Entry*, int) noexcept {
        m_catchAll = m_examined - 1;
    }
    template <class Entry>
    void Match(const Entry*) noexcept {
        m_matched = true;
    }

    // answer, the scan's result, where it stands.
    template <class Entry>
    LocatedEntry<Entry> Located(const Entry* answer) const noexcept {
        if (!answer)
            return {};
        // The scan returns the entry it matched as soon as it matches, so a
        // match is the entry examined last; any other answer is the
        // catch-all.
        if (m_matched)
            return {answer, m_examined - 1, false};
        return {answer, m_catchAll, true};
    }

  private:
    std::uint32_t m_examined = 0;
    std::uint32_t m_catchAll = 0;
    bool m_matched = false;
};

// LiteralRuleOne's answer with where it stands.
template <class Index>
LocatedEntry<typename Index::Entry> LocateRuleOne(const Index& index, const CString& key) {
    Locator locator;
    return locator.Located(LiteralRuleOne(index, key, locator));
}

// LiteralRuleTwo's answer with where it stands, and whether the catch-all
// gave it.
template <class Index>
LocatedEntry<typename Index::Entry> LocateRuleTwo(const Index& index, const CString& key) {
    Locator locator;
    return locator.Located(LiteralRuleTwo(index, key, locator));
}

}  // namespace rulelookup

#endif  // QVZJQD2YS_RULES_LITERAL_LOOKUP_H
