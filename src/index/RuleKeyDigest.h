// SPDX-License-Identifier: MIT
// RuleKeyDigest: what the lookup tables need to know of a stored key, taken
// while the key is formed and still in cache, and kept beside its entry so
// that the tables are built without reading every key again.
//
// The digest is of the key as the matcher sees it: the hash of its
// normalised segments under a seed, how many segments it has, and whether
// one holds a wildcard or is the catch-all. The lookup tables' code computes
// it (DigestRuleKey); the index only stores it. A digest that is not known
// (a key filed without one, one with more segments than a digest counts, or
// a build whose lookups are literal scans) is computed from the key when a
// table is built, with the same result.
#ifndef QVZJQD2YS_INDEX_RULE_KEY_DIGEST_H
#define QVZJQD2YS_INDEX_RULE_KEY_DIGEST_H

#include <cstdint>

struct RuleKeyDigest {
    static constexpr std::uint8_t kKnown = 1;
    static constexpr std::uint8_t kWildcard = 2;  // a segment holds a wildcard
    static constexpr std::uint8_t kCatchAll = 4;  // a segment is the catch-all
    // The most segments a digest counts; a key with more has none known.
    static constexpr std::uint32_t kMostSegments = UINT16_MAX;

    std::uint64_t hash = 0;      // of the normalised segments, under the index's seed
    std::uint16_t segments = 0;  // their number
    std::uint8_t flags = 0;

    bool Known() const noexcept { return (flags & kKnown) != 0; }
    bool Wildcard() const noexcept { return (flags & kWildcard) != 0; }
    bool CatchAll() const noexcept { return (flags & kCatchAll) != 0; }
};

// The digest of the length units at key under seed; not known when the
// build answers lookups by the literal scans, which need none.
RuleKeyDigest DigestRuleKey(const wchar_t* key, int length, std::uint64_t seed) noexcept;

#endif  // QVZJQD2YS_INDEX_RULE_KEY_DIGEST_H
