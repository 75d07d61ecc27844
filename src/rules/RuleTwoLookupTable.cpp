// SPDX-License-Identifier: MIT
#include "rules/RuleTwoLookupTable.h"

#include <algorithm>

using segmentlookup::SegmentHasher;
using segmentlookup::SegmentQuery;

void RuleTwoLookupTable::Add(const void* entry, RuleKeyDigest digest) {
    if (StoredKeyTable::Add(entry, digest, true).catchAll)
        m_catchAlls.push_back(static_cast<std::uint32_t>(m_special.size() - 1));
}

void RuleTwoLookupTable::BuildCatchAllTable() {
    m_catchAllSlots.Assign(m_catchAlls.size());
    std::vector<bool> lengths;
    for (const std::uint32_t c : m_catchAlls) {
        const Special& special = m_special[c];
        bool wildcard = false;
        SegmentHasher hasher(m_seed);
        for (std::uint32_t j = 0; j < special.catchAllAt; ++j) {
            const Segment& segment = m_segments[special.firstSegment + j];
            wildcard = wildcard || segment.wildcard;
            for (std::uint32_t k = 0; k < segment.size; ++k)
                hasher.CodePoint(m_codePoints[segment.start + k]);
            hasher.EndSegment();
        }
        if (wildcard) {
            m_wildCatchAlls.push_back(c);
            continue;
        }
        if (lengths.size() <= special.catchAllAt)
            lengths.resize(special.catchAllAt + 1);
        lengths[special.catchAllAt] = true;
        const std::uint64_t hash = hasher.Value();
        // Entries come in ascending position: a later one with the same
        // prefix takes the slot, as the scan keeps the last it reached.
        Slots::Slot& slot = m_catchAllSlots.FindOrFree(
            hash, [&](std::uint32_t other) { return PrefixesEqual(m_special[other], special); });
        if (slot.IsEmpty())
            m_catchAllSlots.Fill(slot, hash, c);
        else
            slot.value = c;
    }
    for (std::uint32_t length = 0; length < lengths.size(); ++length) {
        if (lengths[length])
            m_catchAllPrefixes.push_back(length);
    }
    m_catchAlls = std::vector<std::uint32_t>();
}

// Whether two catch-all entries have the same segments before their first
// "other", normalised.
bool RuleTwoLookupTable::PrefixesEqual(const Special& a, const Special& b) const noexcept {
    if (a.catchAllAt != b.catchAllAt)
        return false;
    for (std::uint32_t j = 0; j < a.catchAllAt; ++j) {
        const Segment& sa = m_segments[a.firstSegment + j];
        const Segment& sb = m_segments[b.firstSegment + j];
        const char32_t* pa = m_codePoints.data() + sa.start;
        const char32_t* pb = m_codePoints.data() + sb.start;
        if (sa.size != sb.size || !std::equal(pa, pa + sa.size, pb))
            return false;
    }
    return true;
}

// The latest catch-all entry whose wildcard-free segments before its first
// "other", exactly prefix of them, equal the query's first ones; kNone when
// there is none.
std::uint32_t RuleTwoLookupTable::ProbeCatchAll(const SegmentQuery& query,
                                                std::uint32_t prefix) const noexcept {
    const Slots::Slot* slot =
        m_catchAllSlots.Find(query.PrefixHash(prefix), [&](std::uint32_t other) {
            const Special& special = m_special[other];
            if (special.catchAllAt != prefix)
                return false;
            std::uint32_t j = 0;
            while (j < prefix && SegmentMatches(m_segments[special.firstSegment + j], query, j))
                ++j;
            return j == prefix;
        });
    return slot ? m_special[slot->value].position : kNone;
}

// The position of the last entry at which the rule-two scan of query
// reaches a segment "other", or kNone. An entry's first "other" is reached
// exactly when every segment before it matches (and the query is longer);
// a later "other" of the same entry needs those same segments to match.
std::uint32_t RuleTwoLookupTable::LatestCatchAll(const SegmentQuery& query) const noexcept {
    const std::uint32_t n = query.Count();
    std::uint32_t latest = kNone;
    for (const std::uint32_t prefix : m_catchAllPrefixes) {
        if (prefix >= n)
            break;
        const std::uint32_t position = ProbeCatchAll(query, prefix);
        if (position != kNone && (latest == kNone || position > latest))
            latest = position;
    }
    for (auto c = m_wildCatchAlls.rbegin(); c != m_wildCatchAlls.rend(); ++c) {
        const Special& special = m_special[*c];
        if (latest != kNone && special.position <= latest)
            break;
        if (CatchAllReached(special, query))
            return special.position;
    }
    return latest;
}

// Whether the rule-two scan of query reaches a segment "other" of special:
// every position before it matched. The scan tests for "other" before it
// matches a position, so that segment itself need not match.
bool RuleTwoLookupTable::CatchAllReached(const Special& special,
                                         const SegmentQuery& query) const noexcept {
    const std::uint32_t limit = std::min(special.segmentCount, query.Count());
    for (std::uint32_t j = 0; j < limit; ++j) {
        const Segment& segment = m_segments[special.firstSegment + j];
        if (segment.catchAll)
            return true;
        if (!SegmentMatches(segment, query, j))
            return false;
    }
    return false;
}

std::uint32_t RuleTwoLookupTable::Find(const CString& key, bool& catchAll) const {
    catchAll = false;
    const SegmentQuery query(key, m_seed);
    const std::uint32_t n = query.Count();
    // A full match, the earliest, wins over any catch-all.
    std::uint32_t best = kNone;
    if (std::binary_search(m_plainCounts.begin(), m_plainCounts.end(), n))
        best = Probe(query, n);
    best = FirstWildcard(query, best, [&](const Special& special) {
        return special.segmentCount == n && SpecialMatches(special, query, n);
    });
    if (best != kNone)
        return best;
    // The scan keeps the last entry at which it reached a segment "other".
    const std::uint32_t latest = LatestCatchAll(query);
    catchAll = latest != kNone;
    return latest;
}
