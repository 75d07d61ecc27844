// SPDX-License-Identifier: MIT
#include "index/RuleKeyHash.h"

#include "framework/ClassLib.h"

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;

constexpr std::uint64_t RotateLeft(std::uint64_t x, int bits) noexcept {
    return (x << bits) | (x >> (64 - bits));
}

// Two units as one block, without loss: the first unit, with the second
// shifted past its low 16 bits, and the first's high 16 bits (only a unit
// above U+10FFFF has any) once more at the top, from which both units can be
// read back. Two 16-bit units simply sit side by side.
constexpr std::uint64_t PairBlock(std::uint32_t first, std::uint32_t second) noexcept {
    return (first ^ static_cast<std::uint64_t>(second) << 16) ^
           static_cast<std::uint64_t>(first & 0xFFFF0000u) << 32;
}

}  // namespace

std::uint32_t HashRuleKey(const wchar_t* key) noexcept {
    std::uint32_t h = 0;
    classlib::ForEachUtf16Unit(key, [&h](std::uint32_t unit) { h = h * 33u + unit; });
    return h;
}

bool RuleKeysEqual(const wchar_t* a, const wchar_t* b) noexcept {
    return classlib::CompareUtf16(a, b) == 0;
}

std::uint64_t HashRuleKeySeeded(const wchar_t* key, std::uint64_t seed) noexcept {
    // Units go in two at a time; the state is multiplied and rotated after
    // each pair, so a difference anywhere spreads through the whole state in
    // a way that depends on the seed.
    std::uint64_t h = HashAvalanche(seed);
    classlib::Utf16Units units(key);
    for (std::uint32_t first = 0; units.Next(first);) {
        // A lone last unit goes in paired with a zero unit, which no key
        // holds before its end.
        std::uint32_t second = 0;
        const bool more = units.Next(second);
        h = RotateLeft((h ^ PairBlock(first, second)) * kMultiplier, 29);
        if (!more)
            break;
    }
    return HashAvalanche(h);
}
