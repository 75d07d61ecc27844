// SPDX-License-Identifier: MIT
#include "rules/SegmentQuery.h"

#include <string>

#include "framework/Vantor.h"
#include "index/RuleKeyDigest.h"
#include "rules/LiteralLookup.h"
#include "rules/RuleKeys.h"

using GS2BillCommonToolkit::ReadNormalisedSegments;

namespace segmentlookup {

bool IsCatchAll(TextView segment) noexcept {
    const wchar_t* word = rulelookup::kCatchAllSegment;
    // Only a segment that starts with the word can equal it. A comparison up
    // to the first zero unit reads at most one unit past the word, so the
    // word and that unit, closed by a zero, stand for the whole segment.
    constexpr std::size_t kHead = 8;
    static_assert(std::char_traits<wchar_t>::length(rulelookup::kCatchAllSegment) + 2 <= kHead,
                  "room for the word, the unit after it and a zero");
    wchar_t head[kHead];
    int i = 0;
    for (; word[i] != L'\0'; ++i) {
        if (i >= segment.length || segment.text[i] != word[i])
            return false;
        head[i] = word[i];
    }
    if (i < segment.length) {
        head[i] = segment.text[i];
        ++i;
    }
    head[i] = L'\0';
    return vantor::commkit::DataConvert::StringEqual(head, word);
}

namespace {

struct ShapeSink {
    SegmentHasher hasher;
    bool wildcard = false;
    bool catchAll = false;

    void CodePoint(char32_t c) noexcept { hasher.CodePoint(c); }
    void EndSegment(TextView segment, bool hasWildcard) noexcept {
        hasher.EndSegment();
        wildcard = wildcard || hasWildcard;
        catchAll = catchAll || IsCatchAll(segment);
    }
};

KeyShape ShapeOf(const ShapeSink& sink, int count) noexcept {
    return KeyShape{sink.hasher.Value(), static_cast<std::uint32_t>(count), sink.wildcard,
                    sink.catchAll};
}

}  // namespace

KeyShape ReadKeyShape(TextView key, std::uint64_t seed) noexcept {
    ShapeSink sink{SegmentHasher(seed)};
    return ShapeOf(sink, ReadNormalisedSegments(key, rulekeys::kSegmentSeparator, sink));
}

KeyShape ReadKeyShape(const RuleKeyView& key, std::uint64_t seed) noexcept {
    ShapeSink sink{SegmentHasher(seed)};
    return ShapeOf(sink, ReadNormalisedKey(key, rulekeys::kSegmentSeparator, sink));
}

SegmentQuery::SegmentQuery(const CString& key, std::uint64_t seed) {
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
    } sink{SegmentHasher(seed), m_codePoints, m_starts, m_hashes};
    m_starts[0] = 0;
    m_hashes[0] = sink.hasher.Value();
    ReadNormalisedSegments(text, rulekeys::kSegmentSeparator, sink);
}

}  // namespace segmentlookup

RuleKeyDigest DigestRuleKey(const wchar_t* key, int length, std::uint64_t seed) noexcept {
    const segmentlookup::KeyShape shape = segmentlookup::ReadKeyShape({key, length}, seed);
    RuleKeyDigest digest;
    if (shape.segments > RuleKeyDigest::kMostSegments)
        return digest;
    digest.hash = shape.hash;
    digest.segments = static_cast<std::uint16_t>(shape.segments);
    digest.flags = static_cast<std::uint8_t>(RuleKeyDigest::kKnown |
                                             (shape.wildcard ? RuleKeyDigest::kWildcard : 0) |
                                             (shape.catchAll ? RuleKeyDigest::kCatchAll : 0));
    return digest;
}
