#include "index/RuleKeyHash.h"

#include "framework/ClassLib.h"

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;

constexpr std::uint64_t RotateLeft(std::uint64_t x, int bits) noexcept {
    return (x << bits) | (x >> (64 - bits));
}

// Two units as one block, without loss: their low 16 bits side by side in
// the low half, as two 16-bit units fill it, and their high 16 bits (only a
// unit above U+10FFFF has any) in the high half.
constexpr std::uint64_t PairBlock(std::uint32_t first, std::uint32_t second) noexcept {
    return (first & 0xFFFFu) | static_cast<std::uint64_t>(second & 0xFFFFu) << 16 |
           static_cast<std::uint64_t>(first >> 16) << 32 |
           static_cast<std::uint64_t>(second >> 16) << 48;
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
    std::uint32_t pair = 0;
    bool half = false;
    classlib::ForEachUtf16Unit(key, [&](std::uint32_t unit) {
        if (!half) {
            pair = unit;
        } else {
            h = RotateLeft((h ^ PairBlock(pair, unit)) * kMultiplier, 29);
        }
        half = !half;
    });
    // A lone last unit goes in paired with a zero unit, which no key holds
    // before its end.
    if (half)
        h = RotateLeft((h ^ PairBlock(pair, 0)) * kMultiplier, 29);
    return HashAvalanche(h);
}
