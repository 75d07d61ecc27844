// SPDX-License-Identifier: MIT
#include "rules/RuleOneLookupTable.h"

#include <algorithm>

using segmentlookup::SegmentQuery;

void RuleOneLookupTable::Add(const void* entry, RuleKeyDigest digest) {
    const std::uint32_t position = Size();
    const std::uint32_t count = StoredKeyTable::Add(entry, digest, false).segments;
    if (m_longer.empty() ? count > 0 : count > m_longer.back().segmentCount)
        m_longer.push_back(Longer{position, count});
}

// Where the rule-one scan of a query of segmentCount segments ends: the
// first entry with more segments, else the end of the index.
std::uint32_t RuleOneLookupTable::RuleOneEnd(std::uint32_t segmentCount) const noexcept {
    const auto record = std::upper_bound(
        m_longer.begin(), m_longer.end(), segmentCount,
        [](std::uint32_t n, const Longer& longer) { return n < longer.segmentCount; });
    return record == m_longer.end() ? Size() : record->position;
}

std::uint32_t RuleOneLookupTable::Find(const CString& key, bool& catchAll) const {
    catchAll = false;
    const SegmentQuery query(key, m_seed);
    const std::uint32_t n = query.Count();
    const std::uint32_t end = RuleOneEnd(n);
    // The earliest entry before the end whose segments match the query's
    // first ones: the best wildcard-free one per segment count, then any
    // wildcard entry ahead of it.
    std::uint32_t best = end;
    for (const std::uint32_t count : m_plainCounts) {
        if (count > n)
            break;
        best = std::min(best, Probe(query, count));
    }
    best = FirstWildcard(query, best, [&](const Special& special) {
        return special.segmentCount <= n && SpecialMatches(special, query, special.segmentCount);
    });
    return best < end ? best : kNone;
}
