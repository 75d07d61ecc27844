// SPDX-License-Identifier: MIT
// Seeds that differ from call to call and from process to process: the
// clock, where this library sits in memory, and a count of calls.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "index/RuleKeyHash.h"

std::uint64_t NewRuleKeySeed() noexcept {
    static std::atomic<std::uint64_t> calls{0};
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto here = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&calls));
    const std::uint64_t call = calls.fetch_add(1) * 0x9E3779B97F4A7C15u;
    return HashAvalanche(ticks ^ ((here << 17) | (here >> 47)) ^ call);
}
