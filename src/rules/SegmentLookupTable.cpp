#include "rules/SegmentLookupTable.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include "framework/ProjectLib.h"
#include "framework/Vantor.h"
#include "rules/LiteralLookup.h"
#include "rules/RuleKeys.h"

using GS2BillCommonToolkit::FoldedEqual;
using GS2BillCommonToolkit::FoldingReader;
using GS2BillCommonToolkit::HasWildcard;
using GS2BillCommonToolkit::SegmentCursor;
using GS2BillCommonToolkit::TextView;
using GS2BillCommonToolkit::WildcardMatch;

namespace {

// The hash of a list of normalised segments: every code point, then the
// segment's length as a terminator outside the range of code points, so two
// different lists differ in what is mixed. Equal lists always hash alike; a
// collision costs a comparison, never a wrong answer. The seed differs per
// table, so no fixed set of keys collides in every table.
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t Mix(std::uint64_t h, std::uint64_t value) noexcept {
    return (((h << 5) | (h >> 59)) ^ value) * kMultiplier;
}

std::uint64_t EndSegment(std::uint64_t h, std::uint64_t size) noexcept {
    return Mix(h, (std::uint64_t{1} << 32) | size);
}

std::uint64_t Finish(std::uint64_t h) noexcept {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

TextView ViewOf(const CString& text) noexcept {
    return TextView{text.GetString(), text.GetLength()};
}

// Whether the framework reads segment as the catch-all: the comparison is the
// framework's own, over the segment up to its first zero unit.
bool IsCatchAll(TextView segment) {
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

        std::uint64_t h = seed;
        std::uint32_t size = 0;
        std::uint32_t i = 0;
        m_starts[0] = 0;
        m_hashes[0] = Finish(h);
        SegmentCursor cursor(text, rulekeys::kSegmentSeparator);
        for (TextView segment; cursor.Next(segment); ++i) {
            std::uint32_t start = size;
            for (FoldingReader reader(segment.text, segment.length); !reader.AtEnd();) {
                const char32_t c = reader.Next();
                m_codePoints[size++] = c;
                h = Mix(h, c);
            }
            h = EndSegment(h, size - start);
            m_starts[i + 1] = size;
            m_hashes[i + 1] = Finish(h);
        }
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    std::uint32_t Count() const noexcept { return m_count; }
    const char32_t* Data(std::uint32_t i) const noexcept { return m_codePoints + m_starts[i]; }
    std::size_t Size(std::uint32_t i) const noexcept { return m_starts[i + 1] - m_starts[i]; }
    // The hash of the first prefix segments, 0 <= prefix <= Count().
    std::uint64_t PrefixHash(std::uint32_t prefix) const noexcept { return m_hashes[prefix]; }

  private:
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

SegmentLookupTable::SegmentLookupTable(std::vector<const CString*> keys) : m_keys(std::move(keys)) {
    // Any value serves; one that differs between tables and runs keeps a
    // crafted file from colliding on purpose.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    m_seed = Finish(static_cast<std::uint64_t>(now) ^ reinterpret_cast<std::uintptr_t>(this));
    Build();
}

void SegmentLookupTable::Build() {
    m_slots.assign(TableSizeFor(m_keys.size()), Slot{0, kNone});
    std::vector<bool> counted;
    std::uint32_t longest = 0;
    for (std::uint32_t position = 0; position < m_keys.size(); ++position) {
        const TextView key = ViewOf(*m_keys[position]);
        bool wildcard = false;
        bool catchAll = false;
        std::uint32_t count = 0;
        SegmentCursor cursor(key, rulekeys::kSegmentSeparator);
        for (TextView segment; cursor.Next(segment); ++count) {
            wildcard = wildcard || HasWildcard(segment);
            catchAll = catchAll || IsCatchAll(segment);
        }
        if (count > longest) {
            longest = count;
            m_longer.push_back(Special{position, count, 0});
        }
        if (!wildcard) {
            AddPlain(position);
            if (counted.size() <= count)
                counted.resize(count + 1);
            counted[count] = true;
        }
        if (wildcard || catchAll) {
            if (wildcard)
                m_wildcards.push_back(static_cast<std::uint32_t>(m_special.size()));
            if (catchAll)
                m_catchAlls.push_back(static_cast<std::uint32_t>(m_special.size()));
            AddSpecial(position);
        }
    }
    for (std::uint32_t count = 0; count < counted.size(); ++count) {
        if (counted[count])
            m_plainCounts.push_back(count);
    }
}

void SegmentLookupTable::AddPlain(std::uint32_t position) {
    std::uint64_t h = m_seed;
    SegmentCursor cursor(ViewOf(*m_keys[position]), rulekeys::kSegmentSeparator);
    for (TextView segment; cursor.Next(segment);) {
        std::uint64_t size = 0;
        for (FoldingReader reader(segment.text, segment.length); !reader.AtEnd(); ++size)
            h = Mix(h, reader.Next());
        h = EndSegment(h, size);
    }
    h = Finish(h);
    const std::size_t mask = m_slots.size() - 1;
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    for (std::size_t at = h & mask;; at = (at + 1) & mask) {
        Slot& slot = m_slots[at];
        if (slot.position == kNone) {
            slot = Slot{tag, position};
            return;
        }
        // The earliest position of equal segments is the only one a lookup
        // can answer with.
        if (slot.tag == tag && PlainEqual(slot.position, position))
            return;
    }
}

void SegmentLookupTable::AddSpecial(std::uint32_t position) {
    Special special{position, 0, static_cast<std::uint32_t>(m_segments.size())};
    SegmentCursor cursor(ViewOf(*m_keys[position]), rulekeys::kSegmentSeparator);
    for (TextView segment; cursor.Next(segment); ++special.segmentCount) {
        Segment normalised{static_cast<std::uint32_t>(m_codePoints.size()), 0, HasWildcard(segment),
                           IsCatchAll(segment)};
        for (FoldingReader reader(segment.text, segment.length); !reader.AtEnd();)
            m_codePoints.push_back(reader.Next());
        normalised.size = static_cast<std::uint32_t>(m_codePoints.size()) - normalised.start;
        m_segments.push_back(normalised);
    }
    m_special.push_back(special);
}

// Whether two wildcard-free keys have equally many segments that normalise
// alike, position by position.
bool SegmentLookupTable::PlainEqual(std::uint32_t position, std::uint32_t otherPosition) const {
    SegmentCursor a(ViewOf(*m_keys[position]), rulekeys::kSegmentSeparator);
    SegmentCursor b(ViewOf(*m_keys[otherPosition]), rulekeys::kSegmentSeparator);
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
    const std::uint64_t h = query.PrefixHash(prefix);
    const std::size_t mask = m_slots.size() - 1;
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    for (std::size_t at = h & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.position == kNone)
            return kNone;
        if (slot.tag != tag)
            continue;
        SegmentCursor cursor(ViewOf(*m_keys[slot.position]), rulekeys::kSegmentSeparator);
        std::uint32_t i = 0;
        TextView segment;
        for (; cursor.Next(segment); ++i) {
            if (i == prefix)
                break;
            FoldingReader reader(segment.text, segment.length);
            const char32_t* q = query.Data(i);
            const char32_t* end = q + query.Size(i);
            while (q != end && !reader.AtEnd() && reader.Next() == *q)
                ++q;
            if (q != end || !reader.AtEnd())
                break;
        }
        // Equal when all prefix segments compared equal and none is left.
        if (i == prefix && !cursor.Next(segment))
            return slot.position;
    }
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
        [](std::uint32_t n, const Special& longer) { return n < longer.segmentCount; });
    return record == m_longer.end() ? static_cast<std::uint32_t>(m_keys.size()) : record->position;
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
    for (const std::uint32_t w : m_wildcards) {
        const Special& special = m_special[w];
        if (special.position >= best)
            break;
        if (special.segmentCount <= n && SpecialMatches(special, query, special.segmentCount)) {
            best = special.position;
            break;
        }
    }
    return best < end ? best : kNone;
}

std::uint32_t SegmentLookupTable::FindRuleTwo(const CString& key) const {
    const Query query(key, m_seed);
    const std::uint32_t n = query.Count();
    // A full match, the earliest, wins over any catch-all.
    std::uint32_t best = kNone;
    if (std::binary_search(m_plainCounts.begin(), m_plainCounts.end(), n))
        best = Probe(query, n);
    for (const std::uint32_t w : m_wildcards) {
        const Special& special = m_special[w];
        if (special.position >= best)
            break;
        if (special.segmentCount == n && SpecialMatches(special, query, n)) {
            best = special.position;
            break;
        }
    }
    if (best != kNone)
        return best;
    // The scan keeps the last entry at which it reached a segment "other".
    for (auto c = m_catchAlls.rbegin(); c != m_catchAlls.rend(); ++c) {
        const Special& special = m_special[*c];
        if (CatchAllReached(special, query))
            return special.position;
    }
    return kNone;
}
