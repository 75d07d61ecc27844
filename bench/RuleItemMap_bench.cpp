// SPDX-License-Identifier: MIT
// Filling and iterating the rule key index, each beside
// std::unordered_map<std::wstring, Item*> holding the same keys, measured in
// the same run. Read the results as ratios of the pairs.
//
// Keys have the shape of rule-one keys: a parent name, a child name and a
// bill code joined by ';'. The index is filled the way a rules manager files
// items (FindEntry, then InsertEntry); the standard map by try_emplace. Both
// fill benchmarks include the container's teardown, and report the bytes
// the container allocated per key (bytes_per_key). The index's entries share
// the key text with the caller's CString, so its figure holds no key text;
// the standard map's includes its own copy of each key.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "QvZjQd2YsRuleLib/CString.h"
#include "index/RuleItemMap.h"
#include "support/AllocationFailure.h"

namespace {

struct Item {
    int value;
};

using Index = RuleItemMap<Item*>;
using StdMap = std::unordered_map<std::wstring, Item*>;

// The same keys as CString (for the index) and std::wstring (for the map),
// and one item per key. Built once per size, outside any timing.
struct KeySet {
    std::vector<CString> keys;
    std::vector<std::wstring> wide;
    std::vector<Item> items;
};

std::wstring RuleOneKey(std::size_t i) {
    static const wchar_t* const kParents[] = {L"变电站建筑工程", L"主变压器系统", L"配电装置楼",
                                              L"电缆沟道",       L"构支架及基础", L"站区道路",
                                              L"围墙及大门",     L"消防系统"};
    static const wchar_t* const kChildren[] = {
        L"土石方工程",     L"基础工程", L"钢筋混凝土结构", L"砌体工程", L"防水工程",
        L"钢结构制作安装", L"装饰装修", L"接地装置",       L"照明安装", L"给排水管道"};
    std::wstring code = std::to_wstring(i);
    code.insert(0, 7 - (code.size() < 7 ? code.size() : 7), L'0');
    return std::wstring(kParents[i % 8]) + L';' + kChildren[(i / 8) % 10] + L';' + L"BT" + code;
}

KeySet& Keys(std::size_t n) {
    static std::map<std::size_t, KeySet> sets;
    KeySet& set = sets[n];
    if (set.keys.empty()) {
        set.items.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            set.wide.push_back(RuleOneKey(i));
            set.keys.emplace_back(set.wide.back().c_str());
            set.items[i].value = static_cast<int>(i);
        }
    }
    return set;
}

void FillIndex(Index& index, KeySet& set) {
    for (std::size_t i = 0; i < set.keys.size(); ++i) {
        if (!index.FindEntry(set.keys[i]).entry)
            index.InsertEntry(set.keys[i], &set.items[i]);
    }
}

void FillStdMap(StdMap& map, KeySet& set) {
    for (std::size_t i = 0; i < set.wide.size(); ++i)
        map.try_emplace(set.wide[i], &set.items[i]);
}

// Bytes the container allocates while fill runs, per key.
template <class Container, class Fill>
double BytesPerKey(KeySet& set, Fill fill) {
    const std::size_t before = qvtest::AllocatedBytes();
    Container container;
    fill(container, set);
    return static_cast<double>(qvtest::AllocatedBytes() - before) /
           static_cast<double>(set.keys.size());
}

void BM_IndexFill(benchmark::State& state) {
    KeySet& set = Keys(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Index index;
        FillIndex(index, set);
        benchmark::DoNotOptimize(index.EntryCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes_per_key"] = BytesPerKey<Index>(set, FillIndex);
}

void BM_StdMapFill(benchmark::State& state) {
    KeySet& set = Keys(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        StdMap map;
        FillStdMap(map, set);
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes_per_key"] = BytesPerKey<StdMap>(set, FillStdMap);
}

// Iteration reads what a lookup reads: the key's length and the item.
void BM_IndexIterate(benchmark::State& state) {
    KeySet& set = Keys(static_cast<std::size_t>(state.range(0)));
    Index index;
    FillIndex(index, set);
    for (auto _ : state) {
        long sum = 0;
        for (const Index::Entry* e = index.FirstEntry(); e; e = index.NextEntry(e))
            sum += e->Key().GetLength() + e->Item()->value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdMapIterate(benchmark::State& state) {
    KeySet& set = Keys(static_cast<std::size_t>(state.range(0)));
    StdMap map;
    FillStdMap(map, set);
    for (auto _ : state) {
        long sum = 0;
        for (const auto& entry : map)
            sum += static_cast<long>(entry.first.size()) + entry.second->value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_IndexFill)->Apply(Sizes);
BENCHMARK(BM_StdMapFill)->Apply(Sizes);
BENCHMARK(BM_IndexIterate)->Apply(Sizes);
BENCHMARK(BM_StdMapIterate)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
