// SPDX-License-Identifier: MIT
// LocatedEntry: an answer of a lookup together with where it stands in the
// index, for tools that account for the answers of many keys (which entry
// answered how often, and how). The host's lookups never compute it.
#ifndef QVZJQD2YS_RULES_LOCATED_ENTRY_H
#define QVZJQD2YS_RULES_LOCATED_ENTRY_H

#include <cstdint>

template <class Entry>
struct LocatedEntry {
    // The entry that answers, borrowed from the index; null when none does.
    const Entry* entry = nullptr;
    // Its 0-based position in iteration order; 0 when there is no answer.
    std::uint32_t position = 0;
    // Rule two: no entry matched in full, and the answer is the last entry
    // at which a segment "other" was reached. Always false for rule one.
    bool catchAll = false;
};

#endif  // QVZJQD2YS_RULES_LOCATED_ENTRY_H
