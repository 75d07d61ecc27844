// SPDX-License-Identifier: MIT
// Hashing and equality of index keys.
//
// All of them read a key's UTF-16 code units through the one reader of the
// class library (classlib::Utf16Units), so a key hashes and compares alike
// where wchar_t is 16-bit and where it is 32-bit: a code point above U+FFFF
// counts as its surrogate pair, high unit first, and a wchar_t value above
// U+10FFFF as one unit of its own value. All stop at the first zero unit.
// Keys are equal when their units are: no case folding, trimming or
// normalisation. Pure functions; any thread.
#ifndef QVZJQD2YS_INDEX_RULE_KEY_HASH_H
#define QVZJQD2YS_INDEX_RULE_KEY_HASH_H

#include <cstdint>

// h = h * 33 + unit over the key's UTF-16 units, wrapping in 32 bits, from
// h = 0. The empty key and a null key hash to 0.
std::uint32_t HashRuleKey(const wchar_t* key) noexcept;

// True when a and b consist of the same UTF-16 units up to their first zero
// unit. Null reads as the empty key. Equal keys always have equal hashes.
bool RuleKeysEqual(const wchar_t* a, const wchar_t* b) noexcept;

// A 64-bit hash of the key's UTF-16 units up to the first zero unit, keyed
// by seed, for tables whose layout nobody observes (the key table of a
// load). Keys that RuleKeysEqual calls equal hash alike under one seed.
// Keys built to share HashRuleKey, whose value is fixed by the iteration
// order, are no more likely than any others to share this one.
std::uint64_t HashRuleKeySeeded(const wchar_t* key, std::uint64_t seed) noexcept;

// A seed that differs from call to call and from process to process (in a
// build with QVRULELIB_FIXED_HASH_SEEDS, from call to call only).
std::uint64_t NewRuleKeySeed() noexcept;

// Every bit of the result depends on every bit of x: the last step of the
// seeded hashes, so that a table may take any of its bits.
constexpr std::uint64_t HashAvalanche(std::uint64_t x) noexcept {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDu;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53u;
    x ^= x >> 33;
    return x;
}

#endif  // QVZJQD2YS_INDEX_RULE_KEY_HASH_H
