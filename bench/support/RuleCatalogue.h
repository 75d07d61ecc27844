// SPDX-License-Identifier: MIT
// RuleCatalogue: the items of a generated rule file, each computed on
// demand from the shape and its number, so that a file of a million items
// is written without holding its items. Item numbers follow the catalogue
// (items of one parent name are neighbours); DocumentOrder gives the order
// the file lists them in.
#ifndef QVZJQD2YS_BENCH_RULE_CATALOGUE_H
#define QVZJQD2YS_BENCH_RULE_CATALOGUE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "support/RuleFolderGenerator.h"

namespace qvbench {

// What sets an item apart from a plain one; an item has at most one.
enum class ItemTrait { Plain, Wildcard, FullWidth, FourthSegment, CatchAll };

// Field values, UTF-8, as the file holds them.
struct RuleOneFields {
    std::string ysparent, yschild, qdparent, qdchild, qdbm;
    bool multichild = false;
};
struct RuleTwoFields {
    std::string ysparent, yschild;
    std::vector<std::string> codes;  // joined with ',' in the file
};

class RuleCatalogue {
  public:
    explicit RuleCatalogue(const GeneratedFileShape& shape);

    const GeneratedFileShape& Shape() const noexcept { return m_shape; }
    std::size_t ItemCount() const noexcept { return m_traits.size(); }
    ItemTrait Trait(std::size_t item) const { return m_traits[item]; }
    RuleOneFields RuleOne(std::size_t item) const;
    RuleTwoFields RuleTwo(std::size_t item) const;
    // Every item number once, in the seeded order the file lists them.
    std::vector<std::size_t> DocumentOrder() const;
    // The key a bill holds for one entry of a plain, full-width or
    // fourth-segment item (entry counts modulo the item's entries): names
    // and code as the bill writes them, ASCII, three or two segments.
    std::string BillKey(std::size_t item, std::size_t entry) const;
    // A key the wildcard of a wildcard item matches: each '*' replaced by
    // "7Q", each '?' by '9'.
    std::string WildcardQuery(std::size_t item) const;

  private:
    std::size_t PlainItemCount() const noexcept { return m_firstEntry.size() - 1; }
    void PickWildcardCodes();
    bool WildcardChild(std::size_t item) const;
    std::string StoredParent(std::size_t item) const;
    std::string Code(std::size_t item, std::size_t entry) const;
    static std::string BaseCode(std::size_t entry);
    RuleOneFields HashedRuleOne(std::size_t item) const;
    RuleTwoFields CatchAll(std::size_t index) const;
    std::string ParentName(std::size_t item) const;
    std::string ChildName(std::size_t item) const;

    GeneratedFileShape m_shape;
    std::size_t m_parents;   // distinct parent names
    std::size_t m_children;  // distinct child names
    // Entry numbers of plain item i: [m_firstEntry[i], m_firstEntry[i + 1]).
    std::vector<std::uint32_t> m_firstEntry;
    // One a plain item, then one a catch-all item.
    std::vector<ItemTrait> m_traits;
    // The wildcard pattern that replaces the first code of each wildcard
    // item, chosen so that no two wildcard items give one key.
    std::unordered_map<std::size_t, std::string> m_wildcardCodes;
    // The wildcard items whose parent name is a pattern too: the first
    // shape.wildcardParents of them in item order.
    std::unordered_set<std::size_t> m_wildcardParents;
};

// Deterministic 64-bit generator (splitmix64), the same on every platform.
class SplitMix {
  public:
    explicit SplitMix(std::uint64_t seed) noexcept : m_state(seed) {}
    std::uint64_t Next() noexcept;
    // Uniform enough in [0, n), n > 0.
    std::size_t Below(std::size_t n) noexcept { return static_cast<std::size_t>(Next() % n); }

  private:
    std::uint64_t m_state;
};

// Fisher-Yates with SplitMix: a shuffle that does not depend on the
// standard library's unspecified algorithm.
void Shuffle(std::vector<std::size_t>& values, SplitMix& random);

// Text helpers for generated fields.
void AppendUtf8(std::string& out, char32_t cp);
// ASCII U+0021..U+007E as their full-width forms; other characters kept.
std::string FullWidth(const std::string& ascii);

}  // namespace qvbench

#endif  // QVZJQD2YS_BENCH_RULE_CATALOGUE_H
