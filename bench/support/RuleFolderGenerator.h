// SPDX-License-Identifier: MIT
// Rule files shaped like real ones, for benchmarks and whole-process
// timings. A shape fixes every byte: the same shape writes the same file on
// every run and machine, so figures taken on different days compare.
//
// Files look like a catalogue: Chinese names of 4 to 12 characters, a few
// hundred parent names shared by many items, codes like "BT110101". The
// items stand in a seeded random order in the document, so that the index's
// bin order does not follow the order in which entries were allocated (a
// sequential file would hide the cache misses real files show).
#ifndef QVZJQD2YS_BENCH_RULE_FOLDER_GENERATOR_H
#define QVZJQD2YS_BENCH_RULE_FOLDER_GENERATOR_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qvbench {

enum class RuleLayout { One, Two };

// Ordinary: the names and codes of a catalogue. Shared: rule-one keys that
// all have one index hash value. Spread: keys of the same shape and lengths
// as Shared whose hash values differ, the baseline for Shared.
enum class KeyHashing { Ordinary, Shared, Spread };

// What a generated rule file holds: its layout, how many entries of each
// kind, its encoding and the seed of its names and codes.
struct GeneratedFileShape {
    RuleLayout layout = RuleLayout::One;
    std::size_t entries = 1000;     // keys the file files (distinct, so index entries)
    std::size_t wildcards = 0;      // entries holding '*' or '?', a third of them full-width
    std::size_t catchAlls = 0;      // rule two: items whose code is a spelling of "other"
    std::size_t fullWidth = 0;      // entries whose code is written in full-width forms
    std::size_t fourthSegment = 0;  // entries with a value holding ';'
    // Of the wildcard entries, how many hold a '*' in their first segment
    // too (the parent name followed by '*'), so that no lookup can pass
    // them over by its own first segment.
    std::size_t wildcardParents = 0;
    KeyHashing hashing = KeyHashing::Ordinary;
    bool utf16 = false;  // UTF-16LE with a byte-order mark, else UTF-8
    std::uint64_t seed = 20261224;
};

// The kinds rulegen and the benchmarks name:
// - "mixed": 2 % wildcard entries, 5 % full-width codes, 0.1 % values
//   holding ';', and for rule two a catch-all for half of the parent names
//   (one in eight spelt "OTHER", which is no catch-all, and one serving
//   every parent, "*;other");
// - "wild": "mixed" without values holding ';' (a rule-one entry of four
//   segments ends every three-segment lookup that meets it, so "mixed"
//   answers most rule-one lookups with nothing);
// - "exact": full-width codes only: no wildcard, catch-all or ';';
// - "shared-hash", "spread-hash": rule one, KeyHashing Shared or Spread.
// False for an unknown kind.
bool ShapeOfKind(const std::string& kind, RuleLayout layout, std::size_t entries,
                 GeneratedFileShape* shape);

// A name that tells shapes apart, for folders that cache generated files.
std::string ShapeName(const GeneratedFileShape& shape);
// The file's name (UTF-8): a category the loader recognises, of the shape's
// layout.
std::string RuleFileName(const GeneratedFileShape& shape);
// The file's bytes.
std::string RuleDocument(const GeneratedFileShape& shape);
// Creates folder if needed and writes the shape's file into it; returns its
// path. Throws std::filesystem::filesystem_error or std::ios_base::failure
// when writing fails.
std::filesystem::path WriteRuleFolder(const GeneratedFileShape& shape,
                                      const std::filesystem::path& folder);

// count keys of one bill against the shape's file, UTF-8, in a seeded random
// order: 80 % stored keys, 5 % the same in other letter case or width, 5 %
// keys a wildcard entry answers (stored keys where the file has none), 10 %
// codes the file lacks (for rule two with a parent name that may have a
// catch-all).
std::vector<std::string> BillKeys(const GeneratedFileShape& shape, std::size_t count);

}  // namespace qvbench

#endif  // QVZJQD2YS_BENCH_RULE_FOLDER_GENERATOR_H
