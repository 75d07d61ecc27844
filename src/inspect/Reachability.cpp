#include "inspect/Reachability.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "framework/ProjectLib.h"
#include "framework/Vantor.h"
#include "rules/LiteralLookup.h"
#include "rules/RuleKeys.h"

namespace inspect {

namespace {

constexpr std::size_t kNone = SIZE_MAX;

// One stored segment as the matcher sees it.
struct Segment {
    CString raw;
    CString normalised;
    bool wildcard = false;   // matched as a glob
    bool universal = false;  // matches every query segment: stars only
};

// One entry's key, split as the lookups split it.
struct Shape {
    std::vector<Segment> segments;
    int catchAllAt = -1;  // rule two: its first raw "other", or -1
    bool wildcard = false;
    int Count() const { return static_cast<int>(segments.size()); }
    const Segment& At(int i) const { return segments[static_cast<std::size_t>(i)]; }
};

bool StarsOnly(const CString& normalised) {
    if (normalised.IsEmpty())
        return false;
    for (int i = 0; i < normalised.GetLength(); ++i) {
        if (normalised[i] != L'*')
            return false;
    }
    return true;
}

Shape ShapeOf(const CString& key) {
    using GS2BillCommonToolkit::TextView;
    const CSimpleArray<CString> raw =
        GS2BillCommonToolkit::API_GetValueList(key, rulekeys::kSegmentSeparator);
    Shape shape;
    shape.segments.reserve(static_cast<std::size_t>(raw.GetSize()));
    for (int i = 0; i < raw.GetSize(); ++i) {
        Segment s;
        s.raw = raw[i];
        s.normalised = GS2BillCommonToolkit::NormalisedText(s.raw);
        s.wildcard =
            GS2BillCommonToolkit::HasWildcard(TextView{s.raw.GetString(), s.raw.GetLength()});
        s.universal = s.wildcard && StarsOnly(s.normalised);
        if (shape.catchAllAt < 0 &&
            vantor::commkit::DataConvert::StringEqual(s.raw, rulelookup::kCatchAllSegment))
            shape.catchAllAt = i;
        shape.wildcard = shape.wildcard || s.wildcard;
        shape.segments.push_back(std::move(s));
    }
    return shape;
}

// Whether every query segment that q matches is matched by p.
bool Covers(const Segment& p, const Segment& q) {
    if (p.universal || p.normalised == q.normalised)
        return true;
    return p.wildcard && !q.wildcard && GS2BillCommonToolkit::API_IsMHMatch(q.raw, p.raw);
}

// Whether the first count segments of cover cover those of hidden.
bool CoversPrefix(const Shape& cover, const Shape& hidden, int count) {
    for (int i = 0; i < count; ++i) {
        if (!Covers(cover.At(i), hidden.At(i)))
            return false;
    }
    return true;
}

// The normalised first count segments, each led by its length, so that
// equal encodings mean equal segment lists.
class PrefixEncoder {
  public:
    explicit PrefixEncoder(const Shape& shape) : m_shape(shape) {}
    // Grows the encoding to count segments (never shrinks).
    const std::wstring& To(int count) {
        for (; m_count < count; ++m_count) {
            const CString& s = m_shape.At(m_count).normalised;
            const auto length = static_cast<unsigned>(s.GetLength());
            m_text.push_back(static_cast<wchar_t>(length & 0xFFFFu));
            m_text.push_back(static_cast<wchar_t>(length >> 16));
            m_text.append(s.GetString(), static_cast<std::size_t>(s.GetLength()));
        }
        return m_text;
    }

  private:
    const Shape& m_shape;
    std::wstring m_text;
    int m_count = 0;
};

using PositionMap = std::unordered_map<std::wstring, std::size_t>;

std::size_t Find(const PositionMap& map, const std::wstring& key) {
    const auto found = map.find(key);
    return found == map.end() ? kNone : found->second;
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

  private:
    Reachability& m_result;
    std::size_t m_limit;
};

std::vector<Shape> ShapesOf(const std::vector<CString>& keys) {
    std::vector<Shape> shapes;
    shapes.reserve(keys.size());
    for (const CString& key : keys)
        shapes.push_back(ShapeOf(key));
    return shapes;
}

// Rule one: whether a key that reaches hidden and matches it matches cover
// too. Keys that reach hidden have at least as many segments as every
// earlier entry, so cover's segments beyond hidden's must match anything.
bool CoversRuleOne(const Shape& cover, const Shape& hidden) {
    const int shared = std::min(cover.Count(), hidden.Count());
    for (int i = shared; i < cover.Count(); ++i) {
        if (!cover.At(i).universal)
            return false;
    }
    return CoversPrefix(cover, hidden, shared);
}

// The first of the wildcard entries (all before p) that covers the entry
// at p, while the budget lasts; kNone when none does.
template <class Covering>
std::size_t FirstWildcardCover(const std::vector<Shape>& shapes,
                               const std::vector<std::size_t>& wild, std::size_t p, Budget& budget,
                               Covering covers) {
    for (const std::size_t at : wild) {
        if (!budget.Take(p))
            break;
        if (covers(shapes[at], shapes[p]))
            return at;
    }
    return kNone;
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

Reachability AnalyseRuleOne(const std::vector<CString>& keys, std::size_t budgetLimit) {
    Reachability result;
    Budget budget(result, budgetLimit);
    const std::vector<Shape> shapes = ShapesOf(keys);
    PositionMap earliest;             // an entry's normalised segments -> first position
    std::vector<std::size_t> wild;    // entries with a wildcard segment, in order
    std::vector<std::size_t> longer;  // where the segment count first exceeds all before
    int most = -1;                    // the most segments of an entry so far
    for (std::size_t p = 0; p < shapes.size(); ++p) {
        const Shape& shape = shapes[p];
        const int m = shape.Count();
        PrefixEncoder prefix(shape);
        std::size_t equal = kNone;
        for (int k = 0; k <= m; ++k)
            equal = std::min(equal, Find(earliest, prefix.To(k)));
        const std::size_t cover = FirstWildcardCover(shapes, wild, p, budget, CoversRuleOne);
        const bool hidden = equal != kNone || cover != kNone;
        // A key of m segments stops at the first entry with more.
        std::size_t ender = kNone;
        if (most > m) {
            for (const std::size_t at : longer) {
                if (shapes[at].Count() > m) {
                    ender = at;
                    break;
                }
            }
        }
        if (hidden || ender != kNone) {
            ReachFinding finding{
                hidden ? ReachKind::Unreachable : ReachKind::LongerKeysOnly, p, {}, m, most, 0};
            if (ender != kNone)
                finding.hiddenBy.push_back({ender, HideHow::EndsSearch});
            AddAnswers(finding.hiddenBy, equal, cover);
            result.findings.push_back(std::move(finding));
        }
        earliest.emplace(prefix.To(m), p);
        if (shape.wildcard)
            wild.push_back(p);
        if (m > most) {
            most = m;
            longer.push_back(p);
        }
    }
    return result;
}

namespace {

// Rule two, (b): the latest entry after each one that is recorded as the
// catch-all for every key that records that one; kNone where there is none
// or the entry has no raw "other".
std::vector<std::size_t> LaterCatchAlls(const std::vector<Shape>& shapes, Budget& budget) {
    std::vector<std::size_t> later(shapes.size(), kNone);
    PositionMap latest;             // the segments before a first "other" -> last position
    std::vector<std::size_t> wild;  // such entries with a wildcard before it, latest first
    for (std::size_t p = shapes.size(); p-- > 0;) {
        const Shape& shape = shapes[p];
        const int at = shape.catchAllAt;
        if (at < 0)
            continue;
        PrefixEncoder prefix(shape);
        std::size_t best = kNone;
        for (int j = 0; j <= at && best == kNone; ++j)
            best = Find(latest, prefix.To(j));
        for (const std::size_t f : wild) {
            if (best != kNone || !budget.Take(p))
                break;
            const int j = shapes[f].catchAllAt;
            if (j <= at && CoversPrefix(shapes[f], shape, j))
                best = f;
        }
        later[p] = best;
        latest.emplace(prefix.To(at), p);
        bool wildPrefix = false;
        for (int j = 0; j < at; ++j)
            wildPrefix = wildPrefix || shape.At(j).wildcard;
        if (wildPrefix)
            wild.push_back(p);
    }
    return later;
}

bool CoversRuleTwo(const Shape& cover, const Shape& hidden) {
    return cover.Count() == hidden.Count() && CoversPrefix(cover, hidden, hidden.Count());
}

// The first segment of shape that reads "other" once folded and trimmed but
// is not the raw catch-all, or -1.
int LookalikeAt(const Shape& shape) {
    for (int i = 0; i < shape.Count(); ++i) {
        const Segment& s = shape.At(i);
        if (s.normalised == rulelookup::kCatchAllSegment &&
            !vantor::commkit::DataConvert::StringEqual(s.raw, rulelookup::kCatchAllSegment))
            return i;
    }
    return -1;
}

}  // namespace

Reachability AnalyseRuleTwo(const std::vector<CString>& keys, std::size_t budgetLimit) {
    Reachability result;
    Budget budget(result, budgetLimit);
    const std::vector<Shape> shapes = ShapesOf(keys);
    const std::vector<std::size_t> later = LaterCatchAlls(shapes, budget);
    PositionMap earliest;
    std::vector<std::size_t> wild;
    for (std::size_t p = 0; p < shapes.size(); ++p) {
        const Shape& shape = shapes[p];
        PrefixEncoder prefix(shape);
        const std::wstring& full = prefix.To(shape.Count());
        const std::size_t equal = Find(earliest, full);
        const std::size_t cover = FirstWildcardCover(shapes, wild, p, budget, CoversRuleTwo);
        const bool catchAllTaken = shape.catchAllAt < 0 || later[p] != kNone;
        if ((equal != kNone || cover != kNone) && catchAllTaken) {
            ReachFinding finding{ReachKind::Unreachable, p, {}, shape.Count(), 0, 0};
            AddAnswers(finding.hiddenBy, equal, cover);
            if (shape.catchAllAt >= 0)
                finding.hiddenBy.push_back({later[p], HideHow::CatchAll});
            result.findings.push_back(std::move(finding));
        }
        const int lookalike = LookalikeAt(shape);
        if (lookalike >= 0)
            result.findings.push_back(
                {ReachKind::CatchAllLookalike, p, {}, shape.Count(), 0, lookalike});
        earliest.emplace(full, p);
        if (shape.wildcard)
            wild.push_back(p);
    }
    return result;
}

}  // namespace inspect
