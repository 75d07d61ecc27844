// SPDX-License-Identifier: MIT
#include "support/Contenders.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace qvbench {

namespace {

constexpr double kBatchSeconds = 0.002;

}  // namespace

bool SmokeRun() noexcept {
    return std::getenv("QVRULELIB_BENCH_SMOKE") != nullptr;
}

Contenders::Contenders(Batch subject, bool inMilliseconds) : m_milliseconds(inMilliseconds) {
    m_entries.push_back({"", std::move(subject)});
}

Contenders& Contenders::Floor(std::string name, Batch baseline) {
    m_entries.push_back({std::move(name), std::move(baseline), true});
    return *this;
}

Contenders& Contenders::Reference(std::string name, Batch baseline) {
    m_entries.push_back({std::move(name), std::move(baseline), false});
    return *this;
}

// One call warms caches and sizes the batch; a call of a tenth of a second
// or more needs no warming and counts as the first sample.
void Contenders::Calibrate(Entry& entry) {
    // The lower bound of one nanosecond keeps the division below finite when the clock shows no
    // elapsed time.
    const double once = std::max(entry.batch(1), 1e-9);
    if (once >= 0.1) {
        entry.seconds += once;
        entry.done += 1;
    }
    // The cast rounds down, so anything slower than two milliseconds gives 0 and is raised to one
    // call.
    entry.calls = std::max<std::int64_t>(1, static_cast<std::int64_t>(kBatchSeconds / once));
    if (entry.calls > 1) {
        const double batch = std::max(entry.batch(entry.calls), 1e-9);
        // A single cold call overstates the cost, so the batch itself is timed and rescaled: 20
        // calls that took 0.001 s become about 40.
        entry.calls = std::max<std::int64_t>(
            1, static_cast<std::int64_t>(static_cast<double>(entry.calls) * kBatchSeconds / batch));
    }
}

void Contenders::Run(benchmark::State& state) {
    for (Entry& entry : m_entries)
        Calibrate(entry);
    for (auto _ : state) {
        for (Entry& entry : m_entries) {
            entry.seconds += entry.batch(entry.calls);
            entry.done += entry.calls;
        }
    }
    auto perCall = [](const Entry& e) { return e.seconds / static_cast<double>(e.done); };
    const std::string unit = m_milliseconds ? "ms" : "ns";
    const double scale = m_milliseconds ? 1e3 : 1e9;
    const double subject = perCall(m_entries.front());
    state.counters[unit] = subject * scale;
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        const double base = perCall(e);
        state.counters[e.name + "_" + unit] = base * scale;
        if (e.floor)
            state.counters["x_" + e.name] = subject / base;
        else
            state.counters["faster_" + e.name] = base / subject;
    }
}

}  // namespace qvbench
