// SPDX-License-Identifier: MIT
// RuleTwoLookupTable: answers the rule-two lookup over one index without
// scanning it, with exactly the answers of the literal scan
// (LiteralLookup.h).
//
// Beside what StoredKeyTable keeps (which here includes the entries with a
// segment "other" among the special ones), it holds for those catch-all
// entries whose segments before the first "other" hold no wildcard a hash
// table from those segments to the latest position holding them, since a
// scan reaches an entry's first "other" exactly when those segments match;
// the other catch-all entries it keeps in position order. A lookup costs
// one probe for the full match, one per length of those prefixes for the
// catch-all, plus a test of each wildcard entry ahead of the answer. It
// allocates nothing for a key of up to 256 units and 32 segments, and for a
// longer key only in proportion to its length. Read-only once built: any
// number of threads.
#ifndef QVZJQD2YS_RULES_RULE_TWO_LOOKUP_TABLE_H
#define QVZJQD2YS_RULES_RULE_TWO_LOOKUP_TABLE_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/StoredKeyTable.h"

class RuleTwoLookupTable : public StoredKeyTable {
  public:
    // Built from count entries, digests under seed: visit(add) calls
    // add(entry, digest) for each in iteration order.
    template <class Visit>
    RuleTwoLookupTable(KeyOf keyOf, std::size_t count, std::uint64_t seed, Visit visit)
        : StoredKeyTable(keyOf, count, seed) {
        visit([this](const void* entry, RuleKeyDigest digest) { Add(entry, digest); });
        Finish();
        BuildCatchAllTable();
    }

    // The position the rule-two scan answers key with, or kNone; catchAll
    // is set to whether the answer is the catch-all (no entry matched in
    // full), false when there is no answer.
    std::uint32_t Find(const CString& key, bool& catchAll) const;

  private:
    void Add(const void* entry, RuleKeyDigest digest);
    void BuildCatchAllTable();
    bool PrefixesEqual(const Special& a, const Special& b) const noexcept;
    bool CatchAllReached(const Special& special,
                         const segmentlookup::SegmentQuery& query) const noexcept;
    std::uint32_t ProbeCatchAll(const segmentlookup::SegmentQuery& query,
                                std::uint32_t prefix) const noexcept;
    std::uint32_t LatestCatchAll(const segmentlookup::SegmentQuery& query) const noexcept;

    std::vector<std::uint32_t> m_catchAlls;  // into m_special, ascending position
    // The catch-all entries whose segments before the first "other" hold no
    // wildcard, by those segments: the latest entry for each. Probed once
    // per prefix length that occurs.
    Slots m_catchAllSlots;                          // position: an index into m_special
    std::vector<std::uint32_t> m_catchAllPrefixes;  // ascending, distinct
    // The other catch-all entries, into m_special, ascending position.
    std::vector<std::uint32_t> m_wildCatchAlls;
};

#endif  // QVZJQD2YS_RULES_RULE_TWO_LOOKUP_TABLE_H
