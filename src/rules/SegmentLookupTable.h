// SPDX-License-Identifier: MIT
// SegmentLookupTable: answers both lookups over one index without scanning
// it, with exactly the answers of the literal scans (LiteralLookup.h).
//
// Built once from the stored keys in iteration order; it names an answer by
// its position in that order. What it keeps:
// - for the entries whose segments hold no wildcard, a hash table from their
//   normalised segments to the earliest position holding them;
// - the segment counts those entries have, so a rule-one query of n
//   segments probes only the prefix lengths that can answer;
// - the positions at which an entry has more segments than every entry
//   before it, which is where a rule-one scan of a shorter query ends;
// - in position order, the entries with a wildcard segment and those with a
//   segment "other", their segments normalised once;
// - for the entries with a segment "other", a second hash table from the
//   segments before it to the latest position holding them, since a scan
//   reaches an entry's first "other" exactly when those segments match.
// A lookup then costs one probe per segment count (and, for a rule-two
// catch-all, per length of those prefixes), plus a test of each wildcard
// entry ahead of the answer: it grows with the wildcard entries, not with
// the index.
//
// The table borrows the entries and their keys, which must stay where they
// are and unchanged while it lives. Its lookups only read it: any number of threads may use one
// table at once. A lookup allocates nothing for a key of up to 256 units and
// 32 segments, and for a longer key only in proportion to its length.
// Building raises std::bad_alloc when memory runs out.
#ifndef QVZJQD2YS_RULES_SEGMENT_LOOKUP_TABLE_H
#define QVZJQD2YS_RULES_SEGMENT_LOOKUP_TABLE_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"

class SegmentLookupTable {
  public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // Reads the stored key of an entry.
    using KeyOf = const CString& (*)(const void* entry) noexcept;

    // entries[i] is the entry at position i of the iteration order; keyOf
    // reads its key.
    SegmentLookupTable(std::vector<const void*> entries, KeyOf keyOf);

    // The position the rule-one scan answers key with, or kNone.
    std::uint32_t FindRuleOne(const CString& key) const;
    // The position the rule-two scan answers key with, or kNone.
    std::uint32_t FindRuleTwo(const CString& key) const;
    // The same, with catchAll set to whether the answer is the catch-all
    // (no entry matched in full); false when there is no answer.
    std::uint32_t FindRuleTwo(const CString& key, bool& catchAll) const;

    const void* EntryAt(std::uint32_t position) const noexcept { return m_entries[position]; }

  private:
    class Query;
    struct Slot {
        std::uint32_t tag;  // high half of the key's hash
        std::uint32_t position;
    };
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
    // An entry with more segments than every entry before it.
    struct Longer {
        std::uint32_t position;
        std::uint32_t segmentCount;
    };

    // The slot of the first entry on hash's probe sequence in slots whose tag
    // agrees and for which same(slot position) holds, else the empty slot
    // that ends the sequence.
    template <class Same>
    static std::size_t FindSlot(const std::vector<Slot>& slots, std::uint64_t hash, Same same);
    static std::uint32_t TagOf(std::uint64_t hash) noexcept {
        return static_cast<std::uint32_t>(hash >> 32);
    }

    void Build();
    std::uint64_t Classify(std::uint32_t position, std::uint32_t& count, bool& wildcard,
                           bool& catchAll) const;
    void AddPlain(std::uint32_t position, std::uint64_t hash);
    void AddSpecial(std::uint32_t position);
    std::uint32_t Probe(const Query& query, std::uint32_t prefix) const;
    bool PlainEqual(std::uint32_t position, std::uint32_t otherPosition) const;
    bool PlainEqualsQuery(std::uint32_t position, const Query& query, std::uint32_t prefix) const;
    bool SegmentMatches(const Segment& segment, const Query& query, std::uint32_t j) const noexcept;
    bool SpecialMatches(const Special& special, const Query& query,
                        std::uint32_t count) const noexcept;
    bool CatchAllReached(const Special& special, const Query& query) const noexcept;
    void BuildCatchAllTable(const std::vector<std::uint32_t>& catchAlls);
    void AddWildcard(std::uint32_t special);
    std::uint64_t FirstSegmentHash(const Special& entry) const noexcept;
    const std::vector<std::uint32_t>* GroupOf(const Query& query) const noexcept;
    template <class Matches>
    std::uint32_t FirstWildcard(const Query& query, std::uint32_t bound, Matches matches) const;
    bool PrefixesEqual(const Special& a, const Special& b) const noexcept;
    std::uint32_t ProbeCatchAll(const Query& query, std::uint32_t prefix) const noexcept;
    std::uint32_t LatestCatchAll(const Query& query) const noexcept;
    std::uint32_t RuleOneEnd(std::uint32_t segmentCount) const noexcept;

    const CString& KeyAt(std::uint32_t position) const noexcept {
        return m_keyOf(m_entries[position]);
    }

    std::vector<const void*> m_entries;
    KeyOf m_keyOf;
    std::uint64_t m_seed = 0;
    std::vector<Slot> m_slots;                 // open addressing; a power of two, at most half full
    std::vector<std::uint32_t> m_plainCounts;  // ascending, distinct
    std::vector<Longer> m_longer;              // ascending position and segment count
    std::vector<Special> m_special;
    // The wildcard entries, into m_special, ascending position: those whose
    // first segment holds a wildcard, and the others grouped by that first
    // segment, so a query tries only the group of its own first segment.
    std::vector<std::uint32_t> m_wildFirst;
    std::vector<Slot> m_groupSlots;  // position: an index into m_groups
    std::vector<std::vector<std::uint32_t>> m_groups;
    // The catch-all entries whose segments before the first "other" hold no
    // wildcard, by those segments: the latest entry for each. Probed once
    // per prefix length that occurs.
    std::vector<Slot> m_catchAllSlots;              // position: an index into m_special
    std::vector<std::uint32_t> m_catchAllPrefixes;  // ascending, distinct
    // The other catch-all entries, into m_special, ascending position.
    std::vector<std::uint32_t> m_wildCatchAlls;
    std::vector<Segment> m_segments;
    std::vector<char32_t> m_codePoints;
};

#endif  // QVZJQD2YS_RULES_SEGMENT_LOOKUP_TABLE_H
