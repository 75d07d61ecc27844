// SPDX-License-Identifier: MIT
// Memory of a load, beside the size of the file loaded: BM_LoadMemory/<layout>/<n>
// loads a folder holding one generated "mixed" file of n entries through
// LoadRuleLibs and reports, for the last of its iterations (each a fresh
// load), each as a multiple of the file's bytes:
// - heap_x_file: heap bytes in use after the load minus before it, as the
//   C allocator counts them (chunk overhead included);
// - rss_x_file: resident size after the load minus before it;
// - peak_x_file: the highest resident size during the load minus the
//   resident size before it;
// - live_x_file and peak_heap_x_file: heap bytes in use after the load, and
//   their high-water mark during it, each minus the bytes in use before,
//   counted block by block beneath malloc (support/HeapWatermark.h), with
//   pugixml's allocations routed through the counting operator new of the
//   test support as the out-of-memory tests route them: the document the
//   load parses is most of its peak;
// and, per entry, live_blocks_per_entry (blocks allocated through operator
// new and not freed, counted by the test support's replacement of it) and
// requested_bytes_per_entry (bytes asked of operator new during the load,
// freed or not). Resident sizes come from /proc/self (Linux); the peak is
// reset through /proc/self/clear_refs before the load.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>

#include <pugixml.hpp>
#include "QvZjQd2YsRuleLib/IGs2QdRuleLibManager.h"
#include "support/AllocationFailure.h"

#include "support/GeneratedFolders.h"
#include "support/HeapWatermark.h"
#include "support/ProcessMemory.h"

namespace {

using qvbench::ResetPeak;
using qvbench::RuleLayout;
using qvbench::StatusBytes;

double HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void BM_LoadMemory(benchmark::State& state) {
    const auto shape =
        qvbench::Kind("mixed", state.range(0) == 2 ? RuleLayout::Two : RuleLayout::One,
                      static_cast<std::size_t>(state.range(1)));
    const qvbench::GeneratedFolder& g = qvbench::Generated(shape);
    const auto file = static_cast<double>(g.fileBytes);
    pugi::set_memory_management_functions(&qvtest::CountedAllocate, &qvtest::CountedFree);
    for (auto _ : state) {
        malloc_trim(0);
        const double heap = HeapInUse(), rss = StatusBytes("VmRSS");
        const long blocks = qvtest::LiveAllocationCount();
        const std::size_t requested = qvtest::AllocatedBytes();
        const double live = qvbench::HeapLiveBytes();
        ResetPeak();
        qvbench::ResetHeapPeak();
        std::unique_ptr<QvBillGs2QdRuleLib::IGs2QdRuleLibManager> manager(
            QvBillGs2QdRuleLib::API_NewGsRuleManager());
        manager->LoadRuleLibs(g.folderText);
        const double peak = StatusBytes("VmHWM");
        const double heapPeak = qvbench::HeapPeakBytes();
        const auto entries = static_cast<double>(shape.entries);
        state.counters["file_MB"] = file / 1e6;
        state.counters["heap_x_file"] = (HeapInUse() - heap) / file;
        state.counters["rss_x_file"] = (StatusBytes("VmRSS") - rss) / file;
        state.counters["peak_x_file"] = (peak - rss) / file;
        state.counters["live_x_file"] = (qvbench::HeapLiveBytes() - live) / file;
        state.counters["peak_heap_x_file"] = (heapPeak - live) / file;
        state.counters["live_blocks_per_entry"] =
            static_cast<double>(qvtest::LiveAllocationCount() - blocks) / entries;
        state.counters["requested_bytes_per_entry"] =
            static_cast<double>(qvtest::AllocatedBytes() - requested) / entries;
    }
}

}  // namespace

BENCHMARK(BM_LoadMemory)
    ->Args({1, 10000})
    ->Args({1, 100000})
    ->Args({1, 1000000})
    ->Args({2, 100000})
    ->Args({2, 1000000})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
