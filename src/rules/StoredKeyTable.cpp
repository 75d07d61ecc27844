// SPDX-License-Identifier: MIT
#include "rules/StoredKeyTable.h"

#include <algorithm>

#include "framework/ProjectLib.h"
#include "index/Prefetch.h"
#include "rules/RuleKeys.h"

using GS2BillCommonToolkit::FoldedEqual;
using GS2BillCommonToolkit::FoldingReader;
using segmentlookup::KeySegmentCursor;
using segmentlookup::KeyShape;
using segmentlookup::ReadNormalisedKey;
using segmentlookup::SegmentHasher;
using segmentlookup::SegmentQuery;
using segmentlookup::TextView;

StoredKeyTable::StoredKeyTable(KeyOf keyOf, std::size_t count, std::uint64_t seed)
    : m_seed(seed), m_keyOf(keyOf) {
    m_entries.reserve(count);
    m_plain.Assign(count);
    m_groupSlots.Assign(0);
}

KeyShape StoredKeyTable::Add(const void* entry, RuleKeyDigest digest, bool keepCatchAll) {
    const auto position = static_cast<std::uint32_t>(m_entries.size());
    m_entries.push_back(entry);
    const KeyShape shape = digest.Known() ? KeyShape{digest.hash, digest.segments,
                                                     digest.Wildcard(), digest.CatchAll()}
                                          : segmentlookup::ReadKeyShape(KeyAt(position), m_seed);
    if (!shape.wildcard) {
        if (m_counted.size() <= shape.segments)
            m_counted.resize(shape.segments + 1);
        m_counted[shape.segments] = true;
        // Slots lie scattered across the table: each is asked for when its
        // entry comes and filled a batch later.
        Prefetch(m_plain.HomeOf(shape.hash));
        m_pending[m_pendingCount++] = Pending{shape.hash, position};
        if (m_pendingCount == kBatch)
            FilePending();
    }
    if (shape.wildcard || (keepCatchAll && shape.catchAll)) {
        const auto special = static_cast<std::uint32_t>(m_special.size());
        AddSpecial(position);
        if (shape.wildcard)
            AddWildcard(special);
    }
    return shape;
}

void StoredKeyTable::Finish() {
    FilePending();
    for (std::uint32_t count = 0; count < m_counted.size(); ++count) {
        if (m_counted[count])
            m_plainCounts.push_back(count);
    }
    m_counted = std::vector<bool>();
}

void StoredKeyTable::FilePending() {
    for (std::uint32_t i = 0; i < m_pendingCount; ++i)
        AddPlain(m_pending[i].position, m_pending[i].hash);
    m_pendingCount = 0;
}

void StoredKeyTable::AddPlain(std::uint32_t position, std::uint64_t hash) {
    // The earliest position of equal segments is the only one a lookup can
    // answer with: a later one leaves the slot as it is.
    Slots::Slot& slot =
        m_plain.FindOrFree(hash, [&](std::uint32_t other) { return PlainEqual(other, position); });
    if (slot.IsEmpty())
        m_plain.Fill(slot, hash, position);
}

void StoredKeyTable::AddSpecial(std::uint32_t position) {
    struct Sink {
        std::vector<Segment>& segments;
        std::vector<char32_t>& codePoints;
        std::uint32_t start;

        void CodePoint(char32_t c) { codePoints.push_back(c); }
        void EndSegment(TextView segment, bool wildcard) {
            const auto end = static_cast<std::uint32_t>(codePoints.size());
            segments.push_back(
                Segment{start, end - start, wildcard, segmentlookup::IsCatchAll(segment)});
            start = end;
        }
    } sink{m_segments, m_codePoints, static_cast<std::uint32_t>(m_codePoints.size())};
    const auto first = static_cast<std::uint32_t>(m_segments.size());
    const RuleKeyView key = KeyAt(position);
    const int count = ReadNormalisedKey(key, rulekeys::kSegmentSeparator, sink);
    auto catchAllAt = static_cast<std::uint32_t>(count);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(count); ++j) {
        if (m_segments[first + j].catchAll) {
            catchAllAt = j;
            break;
        }
    }
    m_special.push_back(Special{position, static_cast<std::uint32_t>(count), first, catchAllAt});
}

// Files a wildcard entry under its first segment, unless that segment holds
// a wildcard itself. Entries arrive in ascending position, and so each group
// keeps them.
void StoredKeyTable::AddWildcard(std::uint32_t special) {
    const Special& entry = m_special[special];
    const Segment& first = m_segments[entry.firstSegment];
    if (first.wildcard) {
        m_wildFirst.push_back(special);
        return;
    }
    m_groupSlots.Reserve(m_groups.size() + 1, [this](const Slots::Slot& slot) {
        return FirstSegmentHash(m_special[m_groups[slot.value].front()]);
    });
    const std::uint64_t h = FirstSegmentHash(entry);
    Slots::Slot& slot = m_groupSlots.FindOrFree(h, [&](std::uint32_t group) {
        const Segment& other = m_segments[m_special[m_groups[group].front()].firstSegment];
        const char32_t* a = m_codePoints.data() + first.start;
        const char32_t* b = m_codePoints.data() + other.start;
        return first.size == other.size && std::equal(a, a + first.size, b);
    });
    if (slot.IsEmpty()) {
        m_groups.emplace_back(1, special);
        m_groupSlots.Fill(slot, h, static_cast<std::uint32_t>(m_groups.size() - 1));
    } else {
        m_groups[slot.value].push_back(special);
    }
}

// The hash a query's first segment has when it equals entry's (normalised).
std::uint64_t StoredKeyTable::FirstSegmentHash(const Special& entry) const noexcept {
    const Segment& first = m_segments[entry.firstSegment];
    SegmentHasher hasher(m_seed);
    for (std::uint32_t k = 0; k < first.size; ++k)
        hasher.CodePoint(m_codePoints[first.start + k]);
    hasher.EndSegment();
    return hasher.Value();
}

// The wildcard entries filed under the query's first segment, or null.
const std::vector<std::uint32_t>* StoredKeyTable::GroupOf(
    const SegmentQuery& query) const noexcept {
    if (query.Count() == 0 || m_groups.empty())
        return nullptr;
    const Slots::Slot* slot = m_groupSlots.Find(query.PrefixHash(1), [&](std::uint32_t group) {
        return SegmentMatches(m_segments[m_special[m_groups[group].front()].firstSegment], query,
                              0);
    });
    return slot ? &m_groups[slot->value] : nullptr;
}

// Whether two wildcard-free keys have equally many segments that normalise
// alike, position by position.
bool StoredKeyTable::PlainEqual(std::uint32_t position, std::uint32_t otherPosition) const {
    const RuleKeyView keyA = KeyAt(position);
    const RuleKeyView keyB = KeyAt(otherPosition);
    KeySegmentCursor a(keyA, rulekeys::kSegmentSeparator);
    KeySegmentCursor b(keyB, rulekeys::kSegmentSeparator);
    TextView sa;
    TextView sb;
    for (;;) {
        const bool moreA = a.Next(sa);
        const bool moreB = b.Next(sb);
        if (moreA != moreB)
            return false;
        if (!moreA)
            return true;
        if (!FoldedEqual(sa, sb))
            return false;
    }
}

// Whether the wildcard-free key at position has exactly prefix segments,
// each normalising to the query's segment at its place.
bool StoredKeyTable::PlainEqualsQuery(std::uint32_t position, const SegmentQuery& query,
                                      std::uint32_t prefix) const {
    const RuleKeyView key = KeyAt(position);
    PrefetchPieces(key);
    KeySegmentCursor cursor(key, rulekeys::kSegmentSeparator);
    TextView segment;
    for (std::uint32_t i = 0; i < prefix; ++i) {
        if (!cursor.Next(segment))
            return false;
        FoldingReader reader(segment.text, segment.length);
        const char32_t* q = query.Data(i);
        const char32_t* end = q + query.Size(i);
        while (q != end && !reader.AtEnd() && reader.Next() == *q)
            ++q;
        if (q != end || !reader.AtEnd())
            return false;
    }
    return !cursor.Next(segment);
}
