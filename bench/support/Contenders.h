// SPDX-License-Identifier: MIT
// Contenders: a subject timed beside its baselines in every iteration of one
// benchmark, in turn, so that the ratios hold while the shared machine's
// speed drifts. Each contender runs a batch of calls sized so that one batch
// takes about two milliseconds (at least one call), and reports the time of
// one call.
//
// Counters: "ns" (or "ms") is the subject's time per call; for each
// baseline B, "B_ns" (or "B_ms") is its time per call and either "x_B" = subject / B (a floor the
// subject is held against) or "faster_B" = B / subject (a reference the
// subject must beat).
#ifndef QVZJQD2YS_BENCH_CONTENDERS_H
#define QVZJQD2YS_BENCH_CONTENDERS_H

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qvbench {

// Runs calls operations and returns the seconds they took; the batch may
// keep work outside its own timing (a load's teardown, say).
using Batch = std::function<double(std::int64_t calls)>;

// Whether this is ctest's smoke run (QVRULELIB_BENCH_SMOKE set), which only
// shows that a benchmark still runs: sizes and repetitions may shrink.
bool SmokeRun() noexcept;

template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class Contenders {
  public:
    // Times are reported in nanoseconds, or with inMilliseconds in ms.
    explicit Contenders(Batch subject, bool inMilliseconds = false);
    // A floor: reported as x_name, subject / baseline.
    Contenders& Floor(std::string name, Batch baseline);
    // A reference: reported as faster_name, baseline / subject.
    Contenders& Reference(std::string name, Batch baseline);
    // Times every contender once in each iteration of state and sets the
    // counters.
    void Run(benchmark::State& state);

  private:
    struct Entry {
        std::string name;
        Batch batch;
        bool floor = true;
        std::int64_t calls = 1;
        double seconds = 0;
        std::int64_t done = 0;
    };
    static void Calibrate(Entry& entry);

    std::vector<Entry> m_entries;  // the subject first
    bool m_milliseconds;
};

}  // namespace qvbench

#endif  // QVZJQD2YS_BENCH_CONTENDERS_H
