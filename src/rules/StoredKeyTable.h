// SPDX-License-Identifier: MIT
// StoredKeyTable: what both lookup tables keep of an index's stored keys,
// in iteration order, naming an entry by its position in that order:
// - for the entries whose segments hold no wildcard, a hash table from their
//   normalised segments to the earliest position holding them, and the
//   segment counts those entries have;
// - in position order, the entries with a wildcard segment (and, for the
//   rule-two table, those with a segment "other"), their segments normalised
//   once; the wildcard ones grouped by their first segment, so a query
//   tries only the group of its own first segment and those whose first
//   segment holds a wildcard.
// RuleOneLookupTable and RuleTwoLookupTable add what their own scan needs.
//
// Built once from the entries in iteration order, each with the digest of
// its key (RuleKeyDigest.h) under the table's seed: a key is read only when
// its digest is not known, when its entry has a wildcard or catch-all
// segment, or when its hash meets another's. The table borrows the entries
// and their keys, which must stay where they are and unchanged while it
// lives. Its lookups only read it: any number of threads may use one table
// at once. Building raises std::bad_alloc when memory runs out.
#ifndef QVZJQD2YS_RULES_STORED_KEY_TABLE_H
#define QVZJQD2YS_RULES_STORED_KEY_TABLE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "index/RuleKeyDigest.h"
#include "index/RuleKeyView.h"
#include "index/SlotTable.h"
#include "rules/SegmentQuery.h"

class StoredKeyTable {
  public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // Reads the stored key of an entry.
    using KeyOf = RuleKeyView (*)(const void* entry) noexcept;

    const void* EntryAt(std::uint32_t position) const noexcept { return m_entries[position]; }
    std::uint32_t Size() const noexcept { return static_cast<std::uint32_t>(m_entries.size()); }

  protected:
    using Slots = ruleindex::SlotTable<std::uint32_t, std::uint32_t, kNone>;

    struct Special {
        std::uint32_t position;
        std::uint32_t segmentCount;
        std::uint32_t firstSegment;  // into m_segments
        std::uint32_t catchAllAt;    // the first segment "other", or segmentCount
    };
    struct Segment {
        std::uint32_t start;  // into m_codePoints
        std::uint32_t size;
        bool wildcard;
        bool catchAll;
    };

    // Room for count entries; digests are those of seed.
    StoredKeyTable(KeyOf keyOf, std::size_t count, std::uint64_t seed);

    // Files entry at the next position and returns its key's shape; when
    // keepCatchAll is set, an entry with a segment "other" is kept among the
    // special ones too. Its special, if it has one, is the last of
    // m_special.
    segmentlookup::KeyShape Add(const void* entry, RuleKeyDigest digest, bool keepCatchAll);
    // Files what Add held back; called once, after the last Add.
    void Finish();

    // The earliest wildcard-free entry whose segments, exactly prefix of
    // them, equal the query's first prefix segments; kNone when none does.
    std::uint32_t Probe(const segmentlookup::SegmentQuery& query, std::uint32_t prefix) const;
    // The earliest wildcard entry before bound for which matches(special)
    // holds, or bound.
    template <class Matches>
    std::uint32_t FirstWildcard(const segmentlookup::SegmentQuery& query, std::uint32_t bound,
                                Matches matches) const;
    bool SegmentMatches(const Segment& segment, const segmentlookup::SegmentQuery& query,
                        std::uint32_t j) const noexcept;
    bool SpecialMatches(const Special& special, const segmentlookup::SegmentQuery& query,
                        std::uint32_t count) const noexcept;

    RuleKeyView KeyAt(std::uint32_t position) const noexcept {
        return m_keyOf(m_entries[position]);
    }

    std::uint64_t m_seed;
    std::vector<std::uint32_t> m_plainCounts;  // ascending, distinct
    std::vector<Special> m_special;
    std::vector<Segment> m_segments;
    std::vector<char32_t> m_codePoints;

  private:
    // A wildcard-free entry waiting for its slot, asked for ahead.
    struct Pending {
        std::uint64_t hash;
        std::uint32_t position;
    };
    static constexpr std::uint32_t kBatch = 32;

    void AddSpecial(std::uint32_t position);
    void AddWildcard(std::uint32_t special);
    void FilePending();
    void AddPlain(std::uint32_t position, std::uint64_t hash);
    bool PlainEqual(std::uint32_t position, std::uint32_t otherPosition) const;
    bool PlainEqualsQuery(std::uint32_t position, const segmentlookup::SegmentQuery& query,
                          std::uint32_t prefix) const;
    std::uint64_t FirstSegmentHash(const Special& entry) const noexcept;
    const std::vector<std::uint32_t>* GroupOf(
        const segmentlookup::SegmentQuery& query) const noexcept;

    std::vector<const void*> m_entries;
    KeyOf m_keyOf;
    Slots m_plain;  // position: the earliest entry of those segments
    std::vector<bool> m_counted;
    Pending m_pending[kBatch];
    std::uint32_t m_pendingCount = 0;
    // The wildcard entries, into m_special, ascending position: those whose
    // first segment holds a wildcard, and the others grouped by that first
    // segment.
    std::vector<std::uint32_t> m_wildFirst;
    Slots m_groupSlots;  // position: an index into m_groups
    std::vector<std::vector<std::uint32_t>> m_groups;
};

inline std::uint32_t StoredKeyTable::Probe(const segmentlookup::SegmentQuery& query,
                                           std::uint32_t prefix) const {
    const Slots::Slot* slot = m_plain.Find(query.PrefixHash(prefix), [&](std::uint32_t position) {
        return PlainEqualsQuery(position, query, prefix);
    });
    return slot ? slot->value : kNone;
}

inline bool StoredKeyTable::SegmentMatches(const Segment& segment,
                                           const segmentlookup::SegmentQuery& query,
                                           std::uint32_t j) const noexcept {
    const char32_t* pattern = m_codePoints.data() + segment.start;
    if (segment.wildcard)
        return GS2BillCommonToolkit::WildcardMatch(pattern, segment.size, query.Data(j),
                                                   query.Size(j));
    return segment.size == query.Size(j) &&
           std::equal(pattern, pattern + segment.size, query.Data(j));
}

inline bool StoredKeyTable::SpecialMatches(const Special& special,
                                           const segmentlookup::SegmentQuery& query,
                                           std::uint32_t count) const noexcept {
    for (std::uint32_t j = 0; j < count; ++j) {
        if (!SegmentMatches(m_segments[special.firstSegment + j], query, j))
            return false;
    }
    return true;
}

// Only entries whose first segment can match are tried: those of the
// query's group and those whose first segment holds a wildcard, merged in
// position order.
template <class Matches>
std::uint32_t StoredKeyTable::FirstWildcard(const segmentlookup::SegmentQuery& query,
                                            std::uint32_t bound, Matches matches) const {
    if (query.Count() == 0)
        return bound;  // every wildcard entry has a segment the query lacks
    static const std::vector<std::uint32_t> none;
    const std::vector<std::uint32_t>* group = GroupOf(query);
    const std::vector<std::uint32_t>& a = group ? *group : none;
    const std::vector<std::uint32_t>& b = m_wildFirst;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size()) {
        const bool fromA =
            j == b.size() || (i < a.size() && m_special[a[i]].position < m_special[b[j]].position);
        const Special& special = m_special[fromA ? a[i++] : b[j++]];
        if (special.position >= bound)
            return bound;
        if (matches(special))
            return special.position;
    }
    return bound;
}

#endif  // QVZJQD2YS_RULES_STORED_KEY_TABLE_H
