// SPDX-License-Identifier: MIT
#include "inspect/Reachability.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/ProjectLib.h"
#include "framework/Vantor.h"
#include "index/FlatTable.h"
#include "index/Prefetch.h"
#include "rules/LiteralLookup.h"
#include "rules/RuleKeys.h"
#include "rules/SegmentQuery.h"

namespace inspect {

namespace {

constexpr std::size_t kNone = SIZE_MAX;

using GS2BillCommonToolkit::TextView;

// One stored segment as the matcher sees it: the text as it stands (a view
// into its key), its normalised code points (what a FoldingReader over it
// reads, in a store shared by every segment) and a hash of them.
struct Segment {
    TextView raw;
    const char32_t* points = nullptr;
    std::size_t pointsAt = 0;  // where points stand in the store
    std::size_t pointCount = 0;
    std::uint64_t hash = 0;
    bool wildcard = false;   // matched as a glob
    bool universal = false;  // matches every query segment: stars only
};

// One entry's key, split as the lookups split it; its segments stand in a
// store shared by every entry.
struct Shape {
    std::size_t first = 0;
    int count = 0;
    int catchAllAt = -1;  // rule two: its first raw "other", or -1
    bool wildcard = false;
};

// The lookups' own test for the catch-all, on the segment as it stands.
// Only a segment that begins with "other" can pass it, so no other is
// copied.
bool IsCatchAll(TextView raw) {
    const wchar_t* const catchAll = rulelookup::kCatchAllSegment;
    for (int i = 0; catchAll[i] != L'\0'; ++i) {
        if (i >= raw.length || raw.text[i] != catchAll[i])
            return false;
    }
    const CString segment(raw.text, raw.length);
    return vantor::commkit::DataConvert::StringEqual(segment, rulelookup::kCatchAllSegment);
}

class Shapes {
  public:
    // keys: texts, in lookup order. The texts of a large index lie
    // scattered: each is asked for a few keys before it is read.
    explicit Shapes(const std::vector<CString>& keys) {
        Reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i + kAhead < keys.size())
                Prefetch(keys[i + kAhead].GetString());
            Add(RuleKeyView(keys[i]));
        }
        Complete();
    }
    // The same for an index's keys read where its entries keep them.
    explicit Shapes(const std::vector<RuleKeyView>& keys) {
        Reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i + kAhead < keys.size())
                PrefetchPieces(keys[i + kAhead]);
            Add(keys[i]);
        }
        Complete();
    }
    std::size_t Size() const { return m_shapes.size(); }
    const Shape& operator[](std::size_t p) const { return m_shapes[p]; }
    const Segment& At(const Shape& shape, int i) const {
        return m_segments[shape.first + static_cast<std::size_t>(i)];
    }

  private:
    static constexpr std::size_t kAhead = 8;

    void Reserve(std::size_t keys) {
        m_shapes.reserve(keys);
        m_segments.reserve(keys * 3);
    }
    void Complete() {
        // The store is complete: the segments may point into it now.
        for (Segment& s : m_segments)
            s.points = m_points.data() + s.pointsAt;
    }

    void Add(const RuleKeyView& key) {
        Shape shape;
        shape.first = m_segments.size();
        segmentlookup::KeySegmentCursor cursor(key, rulekeys::kSegmentSeparator);
        for (TextView raw; cursor.Next(raw);) {
            Segment s = SegmentOf(raw);
            if (shape.catchAllAt < 0 && IsCatchAll(raw))
                shape.catchAllAt = shape.count;
            shape.wildcard = shape.wildcard || s.wildcard;
            ++shape.count;
            m_segments.push_back(s);
        }
        m_shapes.push_back(shape);
    }

    // FoldingReader's normalisation, read in place: the units it trims from
    // both ends are left out, a surrogate pair is one code point, and each
    // code point is folded as it folds them.
    Segment SegmentOf(TextView raw) {
        using GS2BillCommonToolkit::FoldingReader;
        Segment s;
        s.raw = raw;
        s.wildcard = GS2BillCommonToolkit::HasWildcard(raw);
        const wchar_t* const text = raw.text;
        int begin = 0;
        int end = text && raw.length > 0 ? raw.length : 0;
        while (begin < end && FoldingReader::IsTrimmed(text[begin]))
            ++begin;
        while (end > begin && FoldingReader::IsTrimmed(text[end - 1]))
            --end;
        const std::size_t first = m_points.size();
        std::uint64_t hash = 14695981039346656037ULL;
        bool stars = begin < end;
        for (int i = begin; i < end; ++i) {
            auto c = static_cast<std::uint32_t>(text[i]);
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < end) {
                const auto low = static_cast<std::uint32_t>(text[i + 1]);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                }
            }
            const char32_t folded = FoldingReader::Fold(static_cast<char32_t>(c));
            m_points.push_back(folded);
            stars = stars && folded == U'*';
            hash = (hash ^ static_cast<std::uint64_t>(folded)) * 1099511628211ULL;
        }
        s.pointsAt = first;
        s.pointCount = m_points.size() - first;
        s.hash = hash;
        s.universal = s.wildcard && stars;
        return s;
    }

    std::vector<Shape> m_shapes;
    std::vector<Segment> m_segments;
    std::vector<char32_t> m_points;
};

bool FoldedEqual(const Segment& a, const Segment& b) {
    return a.hash == b.hash && a.pointCount == b.pointCount &&
           std::char_traits<char32_t>::compare(a.points, b.points, a.pointCount) == 0;
}

// Whether every query segment that q matches is matched by p.
bool Covers(const Segment& p, const Segment& q) {
    if (p.universal || FoldedEqual(p, q))
        return true;
    if (!p.wildcard || q.wildcard)
        return false;
    // API_IsMHMatch(q, p) for a pattern holding a wildcard, on the
    // normalised code points of both.
    return GS2BillCommonToolkit::WildcardMatch(p.points, p.pointCount, q.points, q.pointCount);
}

// Whether the first count segments of cover cover those of hidden.
bool CoversPrefix(const Shapes& shapes, const Shape& cover, const Shape& hidden, int count) {
    for (int i = 0; i < count; ++i) {
        if (!Covers(shapes.At(cover, i), shapes.At(hidden, i)))
            return false;
    }
    return true;
}

// Whether the first count segments of a and b normalise alike.
bool EqualPrefix(const Shapes& shapes, const Shape& a, const Shape& b, int count) {
    if (a.count < count || b.count < count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!FoldedEqual(shapes.At(a, i), shapes.At(b, i)))
            return false;
    }
    return true;
}

// The hashes of an entry's normalised prefixes: Of(k) for its first k
// segments. Keys of up to kInline segments (all usual ones) need no heap.
class PrefixHashes {
  public:
    PrefixHashes(const Shapes& shapes, const Shape& shape) {
        if (shape.count >= kInline)
            m_more.resize(static_cast<std::size_t>(shape.count) + 1);
        std::uint64_t* const out = m_more.empty() ? m_inline : m_more.data();
        std::uint64_t hash = 0x9E3779B97F4A7C15ULL;
        out[0] = hash;
        for (int i = 0; i < shape.count; ++i) {
            hash = (hash ^ shapes.At(shape, i).hash) * 0x100000001B3ULL + 0x632BE59BD9B4E019ULL;
            hash ^= hash >> 29;
            out[i + 1] = hash;
        }
    }
    std::uint64_t Of(int k) const {
        return m_more.empty() ? m_inline[k] : m_more[static_cast<std::size_t>(k)];
    }

  private:
    static constexpr int kInline = 8;
    std::uint64_t m_inline[kInline] = {};
    std::vector<std::uint64_t> m_more;
};

// A prefix hash -> a position; a hit is confirmed against the segments, so
// a collision can only lose a finding, never make one.
using PositionMap = ruleindex::FlatTable<std::size_t>;

std::size_t Find(const PositionMap& map, std::uint64_t hash) {
    const std::size_t* const found = map.Find(hash);
    return found ? *found : kNone;
}

// Counts pair comparisons against the bound.
class Budget {
  public:
    Budget(Reachability& result, std::size_t limit) : m_result(result), m_limit(limit) {}
    // False once the bound is spent; the first refusal marks where.
    bool Take(std::size_t at) {
        if (m_result.comparisons < m_limit) {
            ++m_result.comparisons;
            return true;
        }
        if (!m_result.stopped) {
            m_result.stopped = true;
            m_result.stoppedAt = at;
        }
        return false;
    }

    // The comparisons Take still grants.
    std::size_t Remaining() const noexcept {
        return m_result.comparisons < m_limit ? m_limit - m_result.comparisons : 0;
    }
    // What calls of Take for the comparisons of the entry at, one after
    // another, would have left: made of them are taken, and the one after
    // them is refused when asked is more than made.
    void Spend(std::size_t at, std::size_t made, std::size_t asked) {
        m_result.comparisons += made;
        if (asked > made && !m_result.stopped) {
            m_result.stopped = true;
            m_result.stoppedAt = at;
        }
    }

  private:
    Reachability& m_result;
    std::size_t m_limit;
};

// Rule one: whether a key that reaches hidden and matches it matches cover
// too. Keys that reach hidden have at least as many segments as every
// earlier entry, so cover's segments beyond hidden's must match anything.
bool CoversRuleOne(const Shapes& shapes, const Shape& cover, const Shape& hidden) {
    const int shared = std::min(cover.count, hidden.count);
    for (int i = shared; i < cover.count; ++i) {
        if (!shapes.At(cover, i).universal)
            return false;
    }
    return CoversPrefix(shapes, cover, hidden, shared);
}

bool CoversRuleTwo(const Shapes& shapes, const Shape& cover, const Shape& hidden) {
    return cover.count == hidden.count && CoversPrefix(shapes, cover, hidden, hidden.count);
}

// The entries holding a wildcard, in order, those whose first segment is
// literal also by that segment's hash. Such an entry covers only entries
// whose first segment normalises as its own does (Covers): the first cover
// of an entry is found among those and the ones whose first segment is not
// literal, and the comparisons are counted as if each entry before it had
// been compared in turn.
class WildEntries {
  public:
    void Add(const Shapes& shapes, std::size_t p) {
        const std::size_t index = m_entries.size();
        m_entries.push_back(p);
        const Shape& shape = shapes[p];
        if (shape.count == 0 || shapes.At(shape, 0).wildcard) {
            m_open.push_back(index);
            return;
        }
        const std::uint64_t first = shapes.At(shape, 0).hash;
        const std::size_t list = m_lists.size();
        const std::size_t at = m_byFirst.Emplace(first, list);
        if (at == list)
            m_lists.emplace_back();
        m_lists[at].push_back(index);
    }
    std::size_t Size() const noexcept { return m_entries.size(); }
    const std::vector<std::size_t>& Entries() const noexcept { return m_entries; }
    const std::vector<std::size_t>& Open() const noexcept { return m_open; }
    // The indexes in Entries() of those whose literal first segment has hash.
    const std::vector<std::size_t>* WithFirst(std::uint64_t hash) const noexcept {
        const std::size_t* const list = m_byFirst.Find(hash);
        return list ? &m_lists[*list] : nullptr;
    }

  private:
    std::vector<std::size_t> m_entries;
    std::vector<std::size_t> m_open;
    ruleindex::FlatTable<std::size_t> m_byFirst;
    std::vector<std::vector<std::size_t>> m_lists;
};

// The first of the wildcard entries (all before p) that covers the entry
// at p, while the budget lasts; kNone when none does.
template <class Covering>
std::size_t FirstWildcardCover(const Shapes& shapes, const WildEntries& wild, std::size_t p,
                               Budget& budget, Covering covers) {
    const Shape& hidden = shapes[p];
    if (hidden.count == 0) {
        for (const std::size_t at : wild.Entries()) {
            if (!budget.Take(p))
                break;
            if (covers(shapes, shapes[at], hidden))
                return at;
        }
        return kNone;
    }
    const std::size_t remaining = budget.Remaining();
    static const std::vector<std::size_t> kNoList;
    const std::vector<std::size_t>* const same = wild.WithFirst(shapes.At(hidden, 0).hash);
    const std::vector<std::size_t>& literal = same ? *same : kNoList;
    const std::vector<std::size_t>& open = wild.Open();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < literal.size() || j < open.size()) {
        const bool fromLiteral = j >= open.size() || (i < literal.size() && literal[i] < open[j]);
        const std::size_t index = fromLiteral ? literal[i++] : open[j++];
        if (index >= remaining)
            break;
        const std::size_t at = wild.Entries()[index];
        if (covers(shapes, shapes[at], hidden)) {
            budget.Spend(p, index + 1, index + 1);
            return at;
        }
    }
    budget.Spend(p, std::min(wild.Size(), remaining), wild.Size());
    return kNone;
}

// The earliest entry before p whose whole key normalises as the first k
// segments of the entry at p, for some k an earlier entry has as its
// segment count (counts[k]); kNone when there is none.
std::size_t EarliestEqualPrefix(const Shapes& shapes, const PositionMap& earliest,
                                const PrefixHashes& hashes, std::size_t p,
                                const std::vector<bool>& counts) {
    std::size_t equal = kNone;
    const int upTo = std::min(shapes[p].count, static_cast<int>(counts.size()) - 1);
    for (int k = 0; k <= upTo; ++k) {
        if (!counts[static_cast<std::size_t>(k)])
            continue;
        const std::size_t q = Find(earliest, hashes.Of(k));
        if (q < equal && shapes[q].count == k && EqualPrefix(shapes, shapes[q], shapes[p], k))
            equal = q;
    }
    return equal;
}

// The entries that answer first: the first equal to the hidden one (or to
// a prefix of it) and the first wildcard entry that covers it, earlier one
// first; both, so that a duplicate shows beside a broad wildcard entry.
void AddAnswers(std::vector<HiddenBy>& hiddenBy, std::size_t equal, std::size_t wildcard) {
    const std::size_t first = std::min(equal, wildcard);
    const std::size_t second = std::max(equal, wildcard);
    if (first != kNone)
        hiddenBy.push_back({first, HideHow::Answers});
    if (second != kNone && second != first)
        hiddenBy.push_back({second, HideHow::Answers});
}

// The first entry with more than count segments among those where the
// count first exceeds every earlier one's.
std::size_t FirstLonger(const Shapes& shapes, const std::vector<std::size_t>& longer, int count) {
    for (const std::size_t at : longer) {
        if (shapes[at].count > count)
            return at;
    }
    return kNone;
}

}  // namespace

const char* HideHowName(HideHow how) noexcept {
    switch (how) {
        case HideHow::EndsSearch:
            return "ends-search";
        case HideHow::CatchAll:
            return "catch-all";
        case HideHow::Answers:
            break;
    }
    return "answers";
}

std::size_t DefaultComparisonBudget(std::size_t entries) noexcept {
    return std::max<std::size_t>(std::size_t{1} << 20, entries * 16);
}

namespace {

Reachability AnalyseRuleOne(const Shapes& shapes, std::size_t budgetLimit) {
    Reachability result;
    Budget budget(result, budgetLimit);
    PositionMap earliest;             // an entry's normalised segments -> first position
    WildEntries wild;                 // entries with a wildcard segment, in order
    std::vector<std::size_t> longer;  // where the segment count first exceeds all before
    int most = -1;                    // the most segments of an entry so far
    std::vector<bool> counts;         // the segment counts of the entries so far
    earliest.Reserve(shapes.Size());
    for (std::size_t p = 0; p < shapes.Size(); ++p) {
        const Shape& shape = shapes[p];
        const int m = shape.count;
        const PrefixHashes hashes(shapes, shape);
        const std::size_t equal = EarliestEqualPrefix(shapes, earliest, hashes, p, counts);
        const std::size_t cover = FirstWildcardCover(shapes, wild, p, budget, CoversRuleOne);
        const bool hidden = equal != kNone || cover != kNone;
        // A key of m segments stops at the first entry with more.
        const std::size_t ender = most > m ? FirstLonger(shapes, longer, m) : kNone;
        if (hidden || ender != kNone) {
            ReachFinding finding{
                hidden ? ReachKind::Unreachable : ReachKind::LongerKeysOnly, p, {}, m, most, 0};
            if (ender != kNone)
                finding.hiddenBy.push_back({ender, HideHow::EndsSearch});
            AddAnswers(finding.hiddenBy, equal, cover);
            result.findings.push_back(std::move(finding));
        }
        earliest.Emplace(hashes.Of(m), p);
        if (counts.size() <= static_cast<std::size_t>(m))
            counts.resize(static_cast<std::size_t>(m) + 1, false);
        counts[static_cast<std::size_t>(m)] = true;
        if (shape.wildcard)
            wild.Add(shapes, p);
        if (m > most) {
            most = m;
            longer.push_back(p);
        }
    }
    return result;
}

bool HasWildcardBefore(const Shapes& shapes, const Shape& shape, int end) {
    for (int j = 0; j < end; ++j) {
        if (shapes.At(shape, j).wildcard)
            return true;
    }
    return false;
}

// Rule two, (b): the latest entry after each one that is recorded as the
// catch-all for every key that records that one; kNone where there is none
// or the entry has no raw "other".
std::vector<std::size_t> LaterCatchAlls(const Shapes& shapes, Budget& budget) {
    std::vector<std::size_t> later(shapes.Size(), kNone);
    PositionMap latest;             // the segments before a first "other" -> last position
    std::vector<std::size_t> wild;  // such entries with a wildcard before it, latest first
    for (std::size_t p = shapes.Size(); p-- > 0;) {
        const Shape& shape = shapes[p];
        const int at = shape.catchAllAt;
        if (at < 0)
            continue;
        const PrefixHashes hashes(shapes, shape);
        std::size_t best = kNone;
        for (int j = 0; j <= at && best == kNone; ++j) {
            const std::size_t f = Find(latest, hashes.Of(j));
            if (f != kNone && shapes[f].catchAllAt == j && EqualPrefix(shapes, shapes[f], shape, j))
                best = f;
        }
        for (const std::size_t f : wild) {
            if (best != kNone || !budget.Take(p))
                break;
            const int j = shapes[f].catchAllAt;
            if (j <= at && CoversPrefix(shapes, shapes[f], shape, j))
                best = f;
        }
        later[p] = best;
        latest.Emplace(hashes.Of(at), p);
        if (HasWildcardBefore(shapes, shape, at))
            wild.push_back(p);
    }
    return later;
}

// Whether segment normalises to the catch-all, which normalisation leaves
// as it is (lower-case ASCII).
bool ReadsAsCatchAll(const Segment& segment) {
    const wchar_t* const catchAll = rulelookup::kCatchAllSegment;
    std::size_t i = 0;
    for (; catchAll[i] != L'\0'; ++i) {
        if (i >= segment.pointCount || segment.points[i] != static_cast<char32_t>(catchAll[i]))
            return false;
    }
    return i == segment.pointCount;
}

// The first segment of shape that reads "other" once folded and trimmed but
// is not the raw catch-all, or -1.
int LookalikeAt(const Shapes& shapes, const Shape& shape) {
    for (int i = 0; i < shape.count; ++i) {
        const Segment& segment = shapes.At(shape, i);
        if (ReadsAsCatchAll(segment) && !IsCatchAll(segment.raw))
            return i;
    }
    return -1;
}

Reachability AnalyseRuleTwo(const Shapes& shapes, std::size_t budgetLimit) {
    Reachability result;
    Budget budget(result, budgetLimit);
    const std::vector<std::size_t> later = LaterCatchAlls(shapes, budget);
    PositionMap earliest;
    WildEntries wild;
    earliest.Reserve(shapes.Size());
    for (std::size_t p = 0; p < shapes.Size(); ++p) {
        const Shape& shape = shapes[p];
        const PrefixHashes hashes(shapes, shape);
        std::size_t equal = Find(earliest, hashes.Of(shape.count));
        if (equal != kNone && !(shapes[equal].count == shape.count &&
                                EqualPrefix(shapes, shapes[equal], shape, shape.count)))
            equal = kNone;
        const std::size_t cover = FirstWildcardCover(shapes, wild, p, budget, CoversRuleTwo);
        const bool catchAllTaken = shape.catchAllAt < 0 || later[p] != kNone;
        if ((equal != kNone || cover != kNone) && catchAllTaken) {
            ReachFinding finding{ReachKind::Unreachable, p, {}, shape.count, 0, 0};
            AddAnswers(finding.hiddenBy, equal, cover);
            if (shape.catchAllAt >= 0)
                finding.hiddenBy.push_back({later[p], HideHow::CatchAll});
            result.findings.push_back(std::move(finding));
        }
        const int lookalike = LookalikeAt(shapes, shape);
        if (lookalike >= 0)
            result.findings.push_back(
                {ReachKind::CatchAllLookalike, p, {}, shape.count, 0, lookalike});
        earliest.Emplace(hashes.Of(shape.count), p);
        if (shape.wildcard)
            wild.Add(shapes, p);
    }
    return result;
}

}  // namespace

Reachability AnalyseRuleOne(const std::vector<CString>& keys, std::size_t budget) {
    return AnalyseRuleOne(Shapes(keys), budget);
}

Reachability AnalyseRuleOne(const std::vector<RuleKeyView>& keys, std::size_t budget) {
    return AnalyseRuleOne(Shapes(keys), budget);
}

Reachability AnalyseRuleTwo(const std::vector<CString>& keys, std::size_t budget) {
    return AnalyseRuleTwo(Shapes(keys), budget);
}

Reachability AnalyseRuleTwo(const std::vector<RuleKeyView>& keys, std::size_t budget) {
    return AnalyseRuleTwo(Shapes(keys), budget);
}

std::vector<KeyShape> ShapesOfKeys(const std::vector<CString>& keys) {
    const Shapes shapes(keys);
    std::vector<KeyShape> out;
    out.reserve(shapes.Size());
    for (std::size_t p = 0; p < shapes.Size(); ++p)
        out.push_back({shapes[p].count, shapes[p].wildcard, shapes[p].catchAllAt});
    return out;
}

}  // namespace inspect
