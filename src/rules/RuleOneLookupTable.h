// SPDX-License-Identifier: MIT
// RuleOneLookupTable: answers the rule-one lookup over one index without
// scanning it, with exactly the answers of the literal scan
// (LiteralLookup.h).
//
// Beside what StoredKeyTable keeps, it holds the positions at which an
// entry has more segments than every entry before it: a rule-one scan of a
// shorter query ends there. A lookup costs one probe per segment count of
// the wildcard-free entries up to the query's, plus a test of each wildcard
// entry ahead of the answer. It allocates nothing for a key of up to 256
// units and 32 segments, and for a longer key only in proportion to its
// length. Read-only once built: any number of threads.
#ifndef QVZJQD2YS_RULES_RULE_ONE_LOOKUP_TABLE_H
#define QVZJQD2YS_RULES_RULE_ONE_LOOKUP_TABLE_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/StoredKeyTable.h"

class RuleOneLookupTable : public StoredKeyTable {
  public:
    // Built from count entries, digests under seed: visit(add) calls
    // add(entry, digest) for each in iteration order.
    template <class Visit>
    RuleOneLookupTable(KeyOf keyOf, std::size_t count, std::uint64_t seed, Visit visit)
        : StoredKeyTable(keyOf, count, seed) {
        visit([this](const void* entry, RuleKeyDigest digest) { Add(entry, digest); });
        Finish();
    }

    // The position the rule-one scan answers key with, or kNone; catchAll
    // is set to false, since rule one knows no catch-all.
    std::uint32_t Find(const CString& key, bool& catchAll) const;

  private:
    // An entry with more segments than every entry before it.
    struct Longer {
        std::uint32_t position;
        std::uint32_t segmentCount;
    };

    void Add(const void* entry, RuleKeyDigest digest);
    std::uint32_t RuleOneEnd(std::uint32_t segmentCount) const noexcept;

    std::vector<Longer> m_longer;  // ascending position and segment count
};

#endif  // QVZJQD2YS_RULES_RULE_ONE_LOOKUP_TABLE_H
