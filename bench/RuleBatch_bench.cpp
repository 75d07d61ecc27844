// SPDX-License-Identifier: MIT
// A bill looked up against one loaded rules manager, in-process:
// - BM_Batch/<layout>/<n>: the keys of one bill (10000, from the generator:
//   stored keys, case and width variants, wildcard answers, missing codes)
//   through the host's lookup against a "wild" file of n entries, beside
//   std::unordered_map::find of the same keys over the stored keys
//   (counters of support/Contenders.h, per key; "batch_ms" is the whole
//   bill);
// - BM_Threads/<layout>/<threads>/<n>: the same bill, repeated, looked up
//   by that many threads against the one manager, each taking the next 64
//   keys as it goes (a host's work queue: a thread the shared machine
//   holds back delays no one), beside one thread doing the same through the
//   same queue; "speedup" is the one-thread time of a bill over the
//   many-thread time of a bill and "efficiency" the speed-up over the
//   thread count. Thread counts: 1, 2, 4, 8 and every core the process may
//   run on (as taskset leaves them).
//   Threads are started before and joined after the timing: the figures
//   hold the lookup loop only.
// While the production lookup is the literal scan (no prepared tables),
// only the first 50 keys are looked up, and the counter "keys" says so; the
// smoke run looks up the first 1000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <sched.h>

#include "platform/classlib/Utf8.h"
#include "rules/CCatalogRulesManager.h"
#include "support/Contenders.h"
#include "support/GeneratedFolders.h"

namespace {

using qvbench::RuleLayout;
using qvbench::Seconds;

constexpr std::size_t kBillKeys = 10000;
constexpr std::size_t kLiteralBillKeys = 50;
constexpr std::size_t kSmokeBillKeys = 1000;

struct Bill {
    Bill(RuleLayout l, std::size_t n) : layout(l), entries(n) {
        const auto shape = qvbench::Kind("wild", layout, entries);
        manager.OpenRuleFile(qvbench::Generated(shape).fileText);
        const std::size_t count = !manager.HasLookupTables() ? kLiteralBillKeys
                                  : qvbench::SmokeRun()      ? kSmokeBillKeys
                                                             : kBillKeys;
        for (const std::string& key : qvbench::BillKeys(shape, count)) {
            keys.push_back(classlib::FromUtf8(key));
            wide.emplace_back(keys.back().GetString());
        }
        auto fill = [this](const auto& index) {
            for (const auto* e = index.FirstEntry(); e; e = index.NextEntry(e))
                map.emplace(std::wstring(e->Key()), e);
        };
        if (layout == RuleLayout::Two)
            fill(manager.RuleTwoEntries());
        else
            fill(manager.RuleOneEntries());
    }

    // Looks up the keys numbered [begin, end), modulo their count, with the
    // production lookup (the host's lookups return the answering entry's
    // item); the number found.
    std::size_t Find(std::size_t begin, std::size_t end) const {
        std::size_t found = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const CString& key = keys[i % keys.size()];
            if (layout == RuleLayout::Two ? static_cast<const void*>(manager.FindRuleTwoEntry(key))
                                          : manager.FindRuleOneEntry(key))
                ++found;
        }
        return found;
    }

    RuleLayout layout;
    std::size_t entries;
    CCatalogRulesManager manager;
    std::vector<CString> keys;
    std::vector<std::wstring> wide;
    std::unordered_map<std::wstring, const void*> map;
};

const Bill& LoadedBill(RuleLayout layout, std::size_t entries) {
    static std::unique_ptr<Bill> bill;
    if (!bill || bill->layout != layout || bill->entries != entries) {
        bill.reset();
        bill = std::make_unique<Bill>(layout, entries);
    }
    return *bill;
}

RuleLayout LayoutOf(const benchmark::State& state) {
    return state.range(0) == 2 ? RuleLayout::Two : RuleLayout::One;
}

void BM_Batch(benchmark::State& state) {
    const Bill& bill = LoadedBill(LayoutOf(state), static_cast<std::size_t>(state.range(1)));
    const std::size_t count = bill.keys.size();
    std::size_t found = 0;
    // Calls run through the bill from where the last batch stopped.
    auto cycle = [count](auto lookup) {
        return [count, lookup, next = std::size_t{0}](std::int64_t calls) mutable {
            return Seconds([&] {
                for (std::int64_t i = 0; i < calls; ++i, next = (next + 1) % count)
                    lookup(next);
            });
        };
    };
    qvbench::Contenders(cycle([&](std::size_t i) { found += bill.Find(i, i + 1); }))
        .Floor("map", cycle([&](std::size_t i) {
                   benchmark::DoNotOptimize(bill.map.find(bill.wide[i]) != bill.map.end());
               }))
        .Run(state);
    state.counters["keys"] = static_cast<double>(count);
    state.counters["batch_ms"] = state.counters["ns"] * static_cast<double>(count) / 1e6;
    benchmark::DoNotOptimize(found);
}

// Keeps the calling thread on the t-th core this process may use (taskset
// narrows them), so that a lone thread is not moved from core to core, cold
// each time, while n threads each keep one: both then run as they would in
// a host that gives each worker a core.
void PinToCore(std::size_t t) {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0 || CPU_COUNT(&allowed) == 0)
        return;
    const std::size_t wanted = t % static_cast<std::size_t>(CPU_COUNT(&allowed));
    std::size_t seen = 0;
    for (std::size_t cpu = 0; cpu < std::size_t{CPU_SETSIZE}; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed) || seen++ != wanted)
            continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof(one), &one);
        return;
    }
}

// Threads that, when started, look up the bill `repeats` times between
// them, 64 keys at a time, then wait for the next start.
class SharedLookups {
  public:
    SharedLookups(const Bill& bill, std::size_t threads) : m_bill(bill), m_found(threads) {
        for (std::size_t t = 0; t < threads; ++t)
            m_threads.emplace_back([this, t] { Work(t); });
    }
    ~SharedLookups() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_start.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }
    SharedLookups(const SharedLookups&) = delete;
    SharedLookups& operator=(const SharedLookups&) = delete;

    // Seconds from the start until the last key is looked up.
    double Run(std::size_t repeats) {
        return Seconds([&] {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_total = repeats * m_bill.keys.size();
            m_next.store(0, std::memory_order_relaxed);
            m_running = m_threads.size();
            ++m_round;
            m_start.notify_all();
            m_done.wait(lock, [this] { return m_running == 0; });
        });
    }

  private:
    static constexpr std::size_t kChunk = 64;

    void Work(std::size_t t) {
        PinToCore(t);
        std::size_t seen = 0;
        for (;;) {
            std::size_t total = 0;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_start.wait(lock, [&] { return m_stop || m_round != seen; });
                if (m_stop)
                    return;
                seen = m_round;
                total = m_total;
            }
            std::size_t found = 0;
            for (std::size_t begin; (begin = m_next.fetch_add(kChunk)) < total;)
                found += m_bill.Find(begin, std::min(total, begin + kChunk));
            m_found[t].value = found;
            std::lock_guard<std::mutex> lock(m_mutex);
            if (--m_running == 0)
                m_done.notify_one();
        }
    }

    struct alignas(64) Slot {
        std::size_t value = 0;
    };
    const Bill& m_bill;
    std::vector<Slot> m_found;  // one a thread, on lines of their own
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_start, m_done;
    std::atomic<std::size_t> m_next{0};  // the next key number to take
    std::size_t m_round = 0, m_total = 0, m_running = 0;
    bool m_stop = false;
};

// The one-thread baseline is measured exactly as the n threads are: a
// SharedLookups of one thread, woken the same way, taking keys 64 at a time
// from the same queue, over the same number of repetitions per thread, and
// timed in turn with the n threads in every iteration, each going first in
// every other one.
void BM_Threads(benchmark::State& state) {
    const Bill& bill = LoadedBill(LayoutOf(state), static_cast<std::size_t>(state.range(2)));
    const auto threads = static_cast<std::size_t>(state.range(1));
    SharedLookups one(bill, 1), many(bill, threads);
    // Repetitions that make the one-thread run last about a tenth of a
    // second; the threads do as many repetitions each, so that their run
    // lasts as long when the speed-up is linear and waking them stays a
    // small part of it. The smoke run keeps both to about one bill.
    const bool smoke = qvbench::SmokeRun();
    const double once = std::max(one.Run(1), 1e-6);
    const auto repeats = static_cast<std::size_t>(std::max(1.0, (smoke ? 0.01 : 0.1) / once));
    const std::size_t parallelRepeats = smoke ? repeats : repeats * threads;
    // The two take turns going first, so that whatever the run before
    // leaves behind (caches, a core just woken) falls on both alike.
    double single = 0, parallel = 0;
    bool oneFirst = true;
    for (auto _ : state) {
        if (oneFirst)
            single += one.Run(repeats);
        parallel += many.Run(parallelRepeats);
        if (!oneFirst)
            single += one.Run(repeats);
        oneFirst = !oneFirst;
    }
    state.counters["threads"] = static_cast<double>(threads);
    const double speedup =
        (single / static_cast<double>(repeats)) / (parallel / static_cast<double>(parallelRepeats));
    state.counters["speedup"] = speedup;
    state.counters["efficiency"] = speedup / static_cast<double>(threads);
    state.counters["one_thread_ms"] = single / static_cast<double>(state.iterations()) * 1e3;
    state.counters["keys"] = static_cast<double>(bill.keys.size());
}

// The cores this process may run on (taskset narrows them), at least one.
std::int64_t UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return static_cast<std::int64_t>(std::max(1u, std::thread::hardware_concurrency()));
}

void ThreadCounts(benchmark::internal::Benchmark* b) {
    const std::int64_t cores = UsableCores();
    std::set<std::int64_t> counts = {cores};
    for (std::int64_t t : {1, 2, 4, 8}) {
        if (t < cores)
            counts.insert(t);
    }
    // The smoke run leaves out the 100000 entries: with a fixed number of
    // iterations the name no longer ends in the size its filter looks for.
    for (std::int64_t layout : {1, 2}) {
        for (std::int64_t n : {10000, 100000}) {
            if (n > 10000 && qvbench::SmokeRun())
                continue;
            for (std::int64_t t : counts)
                b->Args({layout, t, n});
        }
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Batch)
    ->Args({1, 10000})
    ->Args({1, 100000})
    ->Args({2, 10000})
    ->Args({2, 100000})
    ->Unit(benchmark::kMillisecond);
// A fixed number of iterations: the benchmark's thread only waits while
// the lookups run, so its CPU time cannot size the run.
BENCHMARK(BM_Threads)->Apply(ThreadCounts)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
