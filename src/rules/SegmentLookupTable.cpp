// SPDX-License-Identifier: MIT
#include "rules/SegmentLookupTable.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "framework/ProjectLib.h"
#include "framework/Vantor.h"
#include "index/Prefetch.h"
#include "index/RuleKeyHash.h"
#include "rules/LiteralLookup.h"
#include "rules/RuleKeys.h"

using GS2BillCommonToolkit::FoldedEqual;
using GS2BillCommonToolkit::FoldingReader;
using GS2BillCommonToolkit::ReadNormalisedSegments;
using GS2BillCommonToolkit::SegmentCursor;
using GS2BillCommonToolkit::TextView;
using GS2BillCommonToolkit::WildcardMatch;

namespace {

// The hash of a list of normalised segments: their code points, each
// segment closed by its length as a terminator outside the range
// of code points, so two different lists differ in what is mixed. Equal lists
// always hash alike; a collision costs a comparison, never a wrong answer.
// The seed differs per table, so no fixed set of keys collides in every
// table. Build and lookup hash through this one class.
class SegmentHasher {
  public:
    explicit SegmentHasher(std::uint64_t seed) noexcept : m_h(seed) {}

    void CodePoint(char32_t c) noexcept {
        m_h = Mix(m_h, c);
        ++m_size;
    }
    void EndSegment() noexcept {
        m_h = Mix(m_h, (std::uint64_t{1} << 63) | m_size);
        m_size = 0;
    }
    // The hash of the segments ended so far.
    std::uint64_t Value() const noexcept { return HashAvalanche(m_h); }

  private:
    static std::uint64_t Mix(std::uint64_t h, std::uint64_t value) noexcept {
        return (((h << 5) | (h >> 59)) ^ value) * 0x9E3779B97F4A7C15ull;
    }

    std::uint64_t m_h;
    std::uint64_t m_size = 0;
};

TextView ViewOf(const CString& text) noexcept {
    return TextView{text.GetString(), text.GetLength()};
}

// Whether the framework reads segment as the catch-all: the comparison is the
// framework's own, over the segment up to its first zero unit.
inline bool IsCatchAll(TextView segment) {
    const wchar_t* word = rulelookup::kCatchAllSegment;
    // Only a segment that starts with the word can equal it; the others
    // need no copy.
    for (int i = 0; word[i] != L'\0'; ++i) {
        if (i >= segment.length || segment.text[i] != word[i])
            return false;
    }
    return vantor::commkit::DataConvert::StringEqual(CString(segment.text, segment.length), word);
}

std::size_t TableSizeFor(std::size_t entries) noexcept {
    std::size_t size = 16;
    while (size < 2 * entries)
        size *= 2;
    return size;
}

}  // namespace

// The caller's key split and normalised once, with the hash of each prefix
// of its segments. Short keys live on the stack.
class SegmentLookupTable::Query {
  public:
    Query(const CString& key, std::uint64_t seed) {
        const TextView text = ViewOf(key);
        std::uint32_t count = 0;
        if (text.length > 0) {
            count = 1;
            for (int i = 0; i < text.length; ++i)
                count += text.text[i] == rulekeys::kSegmentSeparator ? 1 : 0;
        }
        m_count = count;
        m_codePoints = m_inlineCodePoints;
        m_starts = m_inlineStarts;
        m_hashes = m_inlineHashes;
        if (text.length > kInlineUnits) {
            m_heapCodePoints.reset(new char32_t[static_cast<std::size_t>(text.length)]);
            m_codePoints = m_heapCodePoints.get();
        }
        if (count > kInlineSegments) {
            m_heapStarts.reset(new std::uint32_t[count + 1]);
            m_heapHashes.reset(new std::uint64_t[count + 1]);
            m_starts = m_heapStarts.get();
            m_hashes = m_heapHashes.get();
        }

        Sink sink{SegmentHasher(seed), m_codePoints, m_starts, m_hashes};
        m_starts[0] = 0;
        m_hashes[0] = sink.hasher.Value();
        ReadNormalisedSegments(text, rulekeys::kSegmentSeparator, sink);
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    std::uint32_t Count() const noexcept { return m_count; }
    const char32_t* Data(std::uint32_t i) const noexcept { return m_codePoints + m_starts[i]; }
    std::size_t Size(std::uint32_t i) const noexcept { return m_starts[i + 1] - m_starts[i]; }
    // The hash of the first prefix segments, 0 <= prefix <= Count().
    std::uint64_t PrefixHash(std::uint32_t prefix) const noexcept { return m_hashes[prefix]; }

  private:
    // Writes the normalised code points and, after each segment, where the
    // next one starts and the hash of the segments so far.
    struct Sink {
        SegmentHasher hasher;
        char32_t* codePoints;
        std::uint32_t* starts;
        std::uint64_t* hashes;
        std::uint32_t size = 0;
        std::uint32_t segments = 0;

        void CodePoint(char32_t c) noexcept {
            codePoints[size++] = c;
            hasher.CodePoint(c);
        }
        void EndSegment(TextView, bool) noexcept {
            hasher.EndSegment();
            ++segments;
            starts[segments] = size;
            hashes[segments] = hasher.Value();
        }
    };

    static constexpr int kInlineUnits = 256;
    static constexpr std::uint32_t kInlineSegments = 32;

    std::uint32_t m_count = 0;
    char32_t* m_codePoints;
    std::uint32_t* m_starts;
    std::uint64_t* m_hashes;
    char32_t m_inlineCodePoints[kInlineUnits];
    std::uint32_t m_inlineStarts[kInlineSegments + 1];
    std::uint64_t m_inlineHashes[kInlineSegments + 1];
    std::unique_ptr<char32_t[]> m_heapCodePoints;
    std::unique_ptr<std::uint32_t[]> m_heapStarts;
    std::unique_ptr<std::uint64_t[]> m_heapHashes;
};

template <class Same>
std::size_t SegmentLookupTable::FindSlot(const std::vector<Slot>& slots, std::uint64_t hash,
                                         Same same) {
    const std::size_t mask = slots.size() - 1;
    const std::uint32_t tag = TagOf(hash);
    // A slot is named by the hash's low bits, which std::size_t holds
    // whatever its width.
    for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots[at];
        if (slot.position == kNone || (slot.tag == tag && same(slot.position)))
            return at;
    }
}

SegmentLookupTable::SegmentLookupTable(std::vector<const void*> entries, KeyOf keyOf)
    : m_entries(std::move(entries)), m_keyOf(keyOf) {
    // Any value serves; one that differs between tables and runs keeps a
    // crafted file from colliding on purpose.
    m_seed = NewRuleKeySeed();
    Build();
}

void SegmentLookupTable::Build() {
    m_slots.assign(TableSizeFor(m_entries.size()), Slot{0, kNone});
    m_groupSlots.assign(TableSizeFor(0), Slot{0, kNone});
    std::vector<bool> counted;
    std::vector<std::uint32_t> catchAlls;  // into m_special, ascending position
    std::uint32_t longest = 0;
    const auto size = static_cast<std::uint32_t>(m_entries.size());
    // Keys lie scattered across the heap. They are read in batches: the
    // entries two batches ahead and the key texts one batch ahead are asked
    // for early, and a batch's slots before any of them is filled.
    struct Pending {
        std::uint64_t hash;
        bool plain;
    };
    constexpr std::uint32_t kBatch = 32;
    Pending pending[kBatch];
    for (std::uint32_t base = 0; base < size; base += kBatch) {
        const std::uint32_t end = std::min(size, base + kBatch);
        for (std::uint32_t p = end + kBatch; p < std::min(size, end + 2 * kBatch); ++p)
            Prefetch(m_entries[p]);
        for (std::uint32_t p = end; p < std::min(size, end + kBatch); ++p) {
            // A key's text usually spans two cache lines.
            const auto text = reinterpret_cast<std::uintptr_t>(KeyAt(p).GetString());
            Prefetch(reinterpret_cast<const void*>(text));
            Prefetch(reinterpret_cast<const void*>(text + 64));
        }

        for (std::uint32_t position = base; position < end; ++position) {
            std::uint32_t count = 0;
            bool wildcard = false;
            bool catchAll = false;
            const std::uint64_t hash = Classify(position, count, wildcard, catchAll);
            pending[position - base] = Pending{hash, !wildcard};
            if (count > longest) {
                longest = count;
                m_longer.push_back(Longer{position, count});
            }
            if (!wildcard) {
                Prefetch(&m_slots[static_cast<std::size_t>(hash) & (m_slots.size() - 1)]);
                if (counted.size() <= count)
                    counted.resize(count + 1);
                counted[count] = true;
            }
            if (wildcard || catchAll) {
                const auto special = static_cast<std::uint32_t>(m_special.size());
                if (catchAll)
                    catchAlls.push_back(special);
                AddSpecial(position);
                if (wildcard)
                    AddWildcard(special);
            }
        }
        for (std::uint32_t position = base; position < end; ++position) {
            if (pending[position - base].plain)
                AddPlain(position, pending[position - base].hash);
        }
    }
    for (std::uint32_t count = 0; count < counted.size(); ++count) {
        if (counted[count])
            m_plainCounts.push_back(count);
    }
    BuildCatchAllTable(catchAlls);
}

// Files a wildcard entry under its first segment, unless that segment holds
// a wildcard itself. Entries arrive in ascending position, and so each group
// keeps them.
void SegmentLookupTable::AddWildcard(std::uint32_t special) {
    const Special& entry = m_special[special];
    const Segment& first = m_segments[entry.firstSegment];
    if (first.wildcard) {
        m_wildFirst.push_back(special);
        return;
    }
    if (2 * (m_groups.size() + 1) > m_groupSlots.size()) {
        // Regrow at half full, placing every group again.
        std::vector<Slot> slots(2 * m_groupSlots.size(), Slot{0, kNone});
        for (const Slot& slot : m_groupSlots) {
            if (slot.position == kNone)
                continue;
            const std::uint64_t h = FirstSegmentHash(m_special[m_groups[slot.position].front()]);
            std::size_t at = static_cast<std::size_t>(h) & (slots.size() - 1);
            while (slots[at].position != kNone)
                at = (at + 1) & (slots.size() - 1);
            slots[at] = slot;
        }
        m_groupSlots = std::move(slots);
    }
    const std::uint64_t h = FirstSegmentHash(entry);
    Slot& slot = m_groupSlots[FindSlot(m_groupSlots, h, [&](std::uint32_t group) {
        const Segment& other = m_segments[m_special[m_groups[group].front()].firstSegment];
        const char32_t* a = m_codePoints.data() + first.start;
        const char32_t* b = m_codePoints.data() + other.start;
        return first.size == other.size && std::equal(a, a + first.size, b);
    })];
    if (slot.position == kNone) {
        m_groups.emplace_back(1, special);
        slot = Slot{TagOf(h), static_cast<std::uint32_t>(m_groups.size() - 1)};
    } else {
        m_groups[slot.position].push_back(special);
    }
}

// The hash a query's first segment has when it equals entry's (normalised).
std::uint64_t SegmentLookupTable::FirstSegmentHash(const Special& entry) const noexcept {
    const Segment& first = m_segments[entry.firstSegment];
    SegmentHasher hasher(m_seed);
    for (std::uint32_t k = 0; k < first.size; ++k)
        hasher.CodePoint(m_codePoints[first.start + k]);
    hasher.EndSegment();
    return hasher.Value();
}

// The wildcard entries filed under the query's first segment, or null.
const std::vector<std::uint32_t>* SegmentLookupTable::GroupOf(const Query& query) const noexcept {
    if (query.Count() == 0 || m_groups.empty())
        return nullptr;
    const Slot& slot =
        m_groupSlots[FindSlot(m_groupSlots, query.PrefixHash(1), [&](std::uint32_t group) {
            return SegmentMatches(m_segments[m_special[m_groups[group].front()].firstSegment],
                                  query, 0);
        })];
    return slot.position == kNone ? nullptr : &m_groups[slot.position];
}

// The earliest wildcard entry before bound for which matches(special) holds,
// or bound. Only entries whose first segment can match are tried: those of
// the query's group and those whose first segment holds a wildcard, merged
// in position order.
template <class Matches>
std::uint32_t SegmentLookupTable::FirstWildcard(const Query& query, std::uint32_t bound,
                                                Matches matches) const {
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

void SegmentLookupTable::BuildCatchAllTable(const std::vector<std::uint32_t>& catchAlls) {
    m_catchAllSlots.assign(TableSizeFor(catchAlls.size()), Slot{0, kNone});
    std::vector<bool> lengths;
    for (const std::uint32_t c : catchAlls) {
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
        m_catchAllSlots[FindSlot(m_catchAllSlots, hash, [&](std::uint32_t other) {
            return PrefixesEqual(m_special[other], special);
        })] = Slot{TagOf(hash), c};
    }
    for (std::uint32_t length = 0; length < lengths.size(); ++length) {
        if (lengths[length])
            m_catchAllPrefixes.push_back(length);
    }
}

// Whether two catch-all entries have the same segments before their first
// "other", normalised.
bool SegmentLookupTable::PrefixesEqual(const Special& a, const Special& b) const noexcept {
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
std::uint32_t SegmentLookupTable::ProbeCatchAll(const Query& query,
                                                std::uint32_t prefix) const noexcept {
    const Slot& slot = m_catchAllSlots[FindSlot(
        m_catchAllSlots, query.PrefixHash(prefix), [&](std::uint32_t other) {
            const Special& special = m_special[other];
            if (special.catchAllAt != prefix)
                return false;
            std::uint32_t j = 0;
            while (j < prefix && SegmentMatches(m_segments[special.firstSegment + j], query, j))
                ++j;
            return j == prefix;
        })];
    return slot.position == kNone ? kNone : m_special[slot.position].position;
}

// The position of the last entry at which the rule-two scan of query
// reaches a segment "other", or kNone. An entry's first "other" is reached
// exactly when every segment before it matches (and the query is longer);
// a later "other" of the same entry needs those same segments to match.
std::uint32_t SegmentLookupTable::LatestCatchAll(const Query& query) const noexcept {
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

// Counts the key's segments, tells whether one holds a wildcard or is the
// catch-all, and returns the hash of its normalised segments.
std::uint64_t SegmentLookupTable::Classify(std::uint32_t position, std::uint32_t& count,
                                           bool& wildcard, bool& catchAll) const {
    struct Sink {
        SegmentHasher hasher;
        bool wildcard = false;
        bool catchAll = false;

        void CodePoint(char32_t c) noexcept { hasher.CodePoint(c); }
        void EndSegment(TextView segment, bool hasWildcard) {
            hasher.EndSegment();
            wildcard = wildcard || hasWildcard;
            catchAll = catchAll || IsCatchAll(segment);
        }
    } sink{SegmentHasher(m_seed)};
    count = static_cast<std::uint32_t>(
        ReadNormalisedSegments(ViewOf(KeyAt(position)), rulekeys::kSegmentSeparator, sink));
    wildcard = sink.wildcard;
    catchAll = sink.catchAll;
    return sink.hasher.Value();
}

void SegmentLookupTable::AddPlain(std::uint32_t position, std::uint64_t hash) {
    // The earliest position of equal segments is the only one a lookup can
    // answer with: a later one leaves the slot as it is.
    Slot& slot = m_slots[FindSlot(
        m_slots, hash, [&](std::uint32_t other) { return PlainEqual(other, position); })];
    if (slot.position == kNone)
        slot = Slot{TagOf(hash), position};
}

void SegmentLookupTable::AddSpecial(std::uint32_t position) {
    struct Sink {
        std::vector<Segment>& segments;
        std::vector<char32_t>& codePoints;
        std::uint32_t start;

        void CodePoint(char32_t c) { codePoints.push_back(c); }
        void EndSegment(TextView segment, bool wildcard) {
            const auto end = static_cast<std::uint32_t>(codePoints.size());
            segments.push_back(Segment{start, end - start, wildcard, IsCatchAll(segment)});
            start = end;
        }
    } sink{m_segments, m_codePoints, static_cast<std::uint32_t>(m_codePoints.size())};
    const auto first = static_cast<std::uint32_t>(m_segments.size());
    const int count =
        ReadNormalisedSegments(ViewOf(KeyAt(position)), rulekeys::kSegmentSeparator, sink);
    auto catchAllAt = static_cast<std::uint32_t>(count);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(count); ++j) {
        if (m_segments[first + j].catchAll) {
            catchAllAt = j;
            break;
        }
    }
    m_special.push_back(Special{position, static_cast<std::uint32_t>(count), first, catchAllAt});
}

// Whether two wildcard-free keys have equally many segments that normalise
// alike, position by position.
bool SegmentLookupTable::PlainEqual(std::uint32_t position, std::uint32_t otherPosition) const {
    SegmentCursor a(ViewOf(KeyAt(position)), rulekeys::kSegmentSeparator);
    SegmentCursor b(ViewOf(KeyAt(otherPosition)), rulekeys::kSegmentSeparator);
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

// The earliest wildcard-free entry whose segments, exactly prefix of them,
// equal the query's first prefix segments; kNone when there is none.
std::uint32_t SegmentLookupTable::Probe(const Query& query, std::uint32_t prefix) const {
    return m_slots[FindSlot(m_slots, query.PrefixHash(prefix),
                            [&](std::uint32_t position) {
                                return PlainEqualsQuery(position, query, prefix);
                            })]
        .position;
}

// Whether the wildcard-free key at position has exactly prefix segments,
// each normalising to the query's segment at its place.
bool SegmentLookupTable::PlainEqualsQuery(std::uint32_t position, const Query& query,
                                          std::uint32_t prefix) const {
    SegmentCursor cursor(ViewOf(KeyAt(position)), rulekeys::kSegmentSeparator);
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

bool SegmentLookupTable::SegmentMatches(const Segment& segment, const Query& query,
                                        std::uint32_t j) const noexcept {
    const char32_t* pattern = m_codePoints.data() + segment.start;
    if (segment.wildcard)
        return WildcardMatch(pattern, segment.size, query.Data(j), query.Size(j));
    return segment.size == query.Size(j) &&
           std::equal(pattern, pattern + segment.size, query.Data(j));
}

bool SegmentLookupTable::SpecialMatches(const Special& special, const Query& query,
                                        std::uint32_t count) const noexcept {
    for (std::uint32_t j = 0; j < count; ++j) {
        if (!SegmentMatches(m_segments[special.firstSegment + j], query, j))
            return false;
    }
    return true;
}

// Whether the rule-two scan of query reaches a segment "other" of special:
// every position before it matched. The scan tests for "other" before it
// matches a position, so that segment itself need not match.
bool SegmentLookupTable::CatchAllReached(const Special& special,
                                         const Query& query) const noexcept {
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

// Where the rule-one scan of a query of segmentCount segments ends: the
// first entry with more segments, else the end of the index.
std::uint32_t SegmentLookupTable::RuleOneEnd(std::uint32_t segmentCount) const noexcept {
    const auto record = std::upper_bound(
        m_longer.begin(), m_longer.end(), segmentCount,
        [](std::uint32_t n, const Longer& longer) { return n < longer.segmentCount; });
    return record == m_longer.end() ? static_cast<std::uint32_t>(m_entries.size())
                                    : record->position;
}

std::uint32_t SegmentLookupTable::FindRuleOne(const CString& key) const {
    const Query query(key, m_seed);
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

std::uint32_t SegmentLookupTable::FindRuleTwo(const CString& key) const {
    bool catchAll = false;
    return FindRuleTwo(key, catchAll);
}

std::uint32_t SegmentLookupTable::FindRuleTwo(const CString& key, bool& catchAll) const {
    catchAll = false;
    const Query query(key, m_seed);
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
