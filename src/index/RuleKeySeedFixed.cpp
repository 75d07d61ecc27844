// SPDX-License-Identifier: MIT
// Seeds that differ from call to call but are the same in every process, so
// that a run driven by fixed inputs (a fuzzer's fixed run) takes the same
// paths through the hash tables every time. Built only when asked for: a
// process reading others' files wants the seeds of RuleKeySeed.cpp.
#include <atomic>
#include <cstdint>

#include "index/RuleKeyHash.h"

std::uint64_t NewRuleKeySeed() noexcept {
    static std::atomic<std::uint64_t> calls{0};
    return HashAvalanche(0x5EEDu + calls.fetch_add(1) * 0x9E3779B97F4A7C15u);
}
