// SPDX-License-Identifier: MIT
// Loading a rule folder as a host does, each figure beside a baseline timed
// in the same run (see support/Contenders.h for the counters):
// - BM_Load/<file>/<n>: LoadRuleLibs of a folder holding one generated file
//   of n entries ("mixed" kind: rule one, rule two, rule one as UTF-16),
//   beside pugixml's load_file of the same file with default options (the
//   floor of any load that parses the document), beside the minimal load
//   of support/MinimalLoad.h (pugixml's parse, the same attribute reads,
//   one decoded key per entry in one buffer, a hash table finding repeated
//   keys: about what loading must cost) and beside the framework's own
//   read of the document (stream and reader, no items filed);
// - BM_LoadSharedHash/<n>: a load of n rule-one entries whose keys all share
//   one index hash value, beside a load of n entries of the same shape and
//   lengths whose hashes differ ("spread") and of n entries of an "exact"
//   file ("ordinary");
// - BM_Teardown/<file>/<n>: destroying the host's manager after a load, and
//   ClearRules on the loaded rules manager, each beside that load (file 0:
//   rule one, 1: rule two).
// - BM_LoadHooksOut/<file>/<n>: BM_Load in load_bench_nohooks, whose copy
//   of the library has the load hooks compiled out; its x_pugixml beside
//   BM_Load's is what the hooks cost a load that no observer watches.
// Loads exclude the teardown of what they loaded; that is BM_Teardown's.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <memory>
#include <set>

#include "QvZjQd2YsRuleLib/IGs2QdRuleLibManager.h"
#include "framework/Vantor.h"
#include "index/RuleKeyHash.h"
#include "library/CConvertRuleLibManager.h"
#include "rules/CCatalogRulesManager.h"
#include "support/Contenders.h"
#include "support/GeneratedFolders.h"
#include "support/MinimalLoad.h"

namespace {

using qvbench::Contenders;
using qvbench::GeneratedFolder;
using qvbench::RuleLayout;
using qvbench::Seconds;
using HostManager = QvBillGs2QdRuleLib::IGs2QdRuleLibManager;

std::unique_ptr<HostManager> NewHostManager() {
    return std::unique_ptr<HostManager>(QvBillGs2QdRuleLib::API_NewGsRuleManager());
}

// Loads of the folder, each timed alone; the manager is destroyed untimed.
qvbench::Batch LoadRuleLibs(const GeneratedFolder& g) {
    return [&g](std::int64_t calls) {
        double seconds = 0;
        for (std::int64_t i = 0; i < calls; ++i) {
            auto manager = NewHostManager();
            seconds +=
                Seconds([&] { benchmark::DoNotOptimize(manager->LoadRuleLibs(g.folderText)); });
        }
        return seconds;
    };
}

qvbench::Batch PugixmlLoadFile(const GeneratedFolder& g) {
    return [&g](std::int64_t calls) {
        return Seconds([&] {
            for (std::int64_t i = 0; i < calls; ++i) {
                pugi::xml_document document;
                benchmark::DoNotOptimize(document.load_file(g.file.c_str()));
            }
        });
    };
}

// Minimal loads of the file, each timed alone; what each filed is released
// untimed, as the library's manager is.
qvbench::Batch MinimalLoad(const GeneratedFolder& g) {
    return [&g](std::int64_t calls) {
        double seconds = 0;
        for (std::int64_t i = 0; i < calls; ++i) {
            auto index = std::make_unique<qvbench::MinimalIndex>();
            seconds += Seconds([&] { benchmark::DoNotOptimize(index->Load(g.file.c_str())); });
        }
        return seconds;
    };
}

qvbench::Batch FrameworkRead(const GeneratedFolder& g) {
    return [&g](std::int64_t calls) {
        return Seconds([&] {
            for (std::int64_t i = 0; i < calls; ++i) {
                vantor::access::CFileDataReadStream stream;
                stream.OpenFile(g.fileText);
                vantor::access::CXmdxDocumentReader document(&stream);
                benchmark::DoNotOptimize(document.readElement(document.rootNode()));
            }
        });
    };
}

// Argument 0 of BM_Load: which file.
enum FileVariant { kRuleOne, kRuleTwo, kRuleOneUtf16 };

qvbench::GeneratedFileShape LoadShape(std::int64_t variant, std::int64_t entries) {
    auto shape = qvbench::Kind("mixed", variant == kRuleTwo ? RuleLayout::Two : RuleLayout::One,
                               static_cast<std::size_t>(entries));
    shape.utf16 = variant == kRuleOneUtf16;
    return shape;
}

// Entries of both indexes of every catalog manager the host's manager holds.
std::size_t EntryCount(HostManager& host) {
    const auto& list = dynamic_cast<const CConvertRuleLibManager&>(host);
    std::size_t entries = 0;
    for (int i = 0; i < list.GetManagerCount(); ++i) {
        if (auto* catalog = dynamic_cast<CCatalogRulesManager*>(list.GetManagerAt(i)))
            entries +=
                catalog->RuleOneEntries().EntryCount() + catalog->RuleTwoEntries().EntryCount();
    }
    return entries;
}

void BM_Load(benchmark::State& state) {
    const auto shape = LoadShape(state.range(0), state.range(1));
    const GeneratedFolder& g = qvbench::Generated(shape);
    auto loaded = NewHostManager();
    loaded->LoadRuleLibs(g.folderText);
    if (EntryCount(*loaded) != shape.entries) {
        state.SkipWithError(
            "the generated file does not file as many entries as its shape asks for");
        return;
    }
    loaded.reset();
    qvbench::MinimalIndex minimal;
    if (!minimal.Load(g.file.c_str()) || minimal.EntryCount() != shape.entries) {
        state.SkipWithError("the minimal load does not file as many entries as the library");
        return;
    }
    Contenders(LoadRuleLibs(g), true)
        .Floor("pugixml", PugixmlLoadFile(g))
        .Floor("minimal", MinimalLoad(g))
        .Floor("reader", FrameworkRead(g))
        .Run(state);
    state.counters["file_MB"] = static_cast<double>(g.fileBytes) / 1e6;
}

#if !QV_BENCH_LOAD_HOOKS_OUT
// Distinct index hash values among the keys of the folder's rule-one index.
std::size_t DistinctHashes(const GeneratedFolder& g) {
    CCatalogRulesManager manager;
    manager.OpenRuleFile(g.fileText);
    std::set<std::uint32_t> hashes;
    const auto& index = manager.RuleOneEntries();
    for (const auto* e = index.FirstEntry(); e; e = index.NextEntry(e))
        hashes.insert(HashRuleKey(e->Key()));
    return hashes.size();
}

void BM_LoadSharedHash(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const GeneratedFolder& shared =
        qvbench::Generated(qvbench::Kind("shared-hash", RuleLayout::One, n));
    const GeneratedFolder& spread =
        qvbench::Generated(qvbench::Kind("spread-hash", RuleLayout::One, n));
    if (DistinctHashes(shared) != 1) {
        state.SkipWithError("the shared-hash keys do not share one hash value");
        return;
    }
    const GeneratedFolder& ordinary =
        qvbench::Generated(qvbench::Kind("exact", RuleLayout::One, n));
    Contenders(LoadRuleLibs(shared), true)
        .Floor("spread", LoadRuleLibs(spread))
        .Floor("ordinary", LoadRuleLibs(ordinary))
        .Run(state);
    state.counters["spread_hashes"] = static_cast<double>(DistinctHashes(spread));
}

// ClearRules on every catalog rules manager the host's manager holds.
void ClearAll(HostManager& host) {
    const auto& list = dynamic_cast<const CConvertRuleLibManager&>(host);
    for (int i = 0; i < list.GetManagerCount(); ++i) {
        if (auto* catalog = dynamic_cast<CCatalogRulesManager*>(list.GetManagerAt(i)))
            catalog->ClearRules();
    }
}

void BM_Teardown(benchmark::State& state) {
    const GeneratedFolder& g = qvbench::Generated(LoadShape(state.range(0), state.range(1)));
    double load = 0, destroy = 0, clear = 0;
    for (auto _ : state) {
        auto manager = NewHostManager();
        load += Seconds([&] { manager->LoadRuleLibs(g.folderText); });
        destroy += Seconds([&] { manager.reset(); });
        manager = NewHostManager();
        load += Seconds([&] { manager->LoadRuleLibs(g.folderText); });
        clear += Seconds([&] { ClearAll(*manager); });
    }
    const auto loads = static_cast<double>(2 * state.iterations());
    const auto n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = load / loads * 1e3;
    state.counters["destroy_ms"] = destroy / n * 1e3;
    state.counters["clear_ms"] = clear / n * 1e3;
    state.counters["destroy_x_load"] = destroy / n / (load / loads);
    state.counters["clear_x_load"] = clear / n / (load / loads);
}

#endif

void Sizes(benchmark::internal::Benchmark* b) {
    for (std::int64_t variant : {kRuleOne, kRuleTwo, kRuleOneUtf16}) {
        for (std::int64_t n : {1000, 10000, 100000, 1000000})
            b->Args({variant, n});
    }
    b->Unit(benchmark::kMillisecond);
}

#if QV_BENCH_LOAD_HOOKS_OUT
// The build of the library without load hooks (load_bench_nohooks) times
// the loads alone, under a name of their own, to set beside BM_Load.
BENCHMARK(BM_Load)->Name("BM_LoadHooksOut")->Apply(Sizes);
#else
BENCHMARK(BM_Load)->Apply(Sizes);
// The smoke run (QVRULELIB_BENCH_SMOKE set) leaves out the 16k keys: a load
// that turns quadratic in keys of one hash value takes seconds on them.
benchmark::internal::Benchmark* const kSharedHash = [] {
    auto* b = benchmark::RegisterBenchmark("BM_LoadSharedHash", BM_LoadSharedHash)->Arg(1024);
    if (!qvbench::SmokeRun())
        b->Arg(16384);
    return b->Unit(benchmark::kMillisecond);
}();
BENCHMARK(BM_Teardown)
    ->ArgsProduct({{kRuleOne, kRuleTwo}, {10000, 100000, 1000000}})
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
