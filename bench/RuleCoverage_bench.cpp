// SPDX-License-Identifier: MIT
// rulelib coverage beside rulelib find, on the same bill and folder, timed
// in the same run (see support/Contenders.h for the counters):
// - BM_Coverage/<layout>/<json>/<n>: the whole command, its load included,
//   with a bill of 100000 keys on standard input and its output to the null
//   device, against a folder of one "wild" file of n entries of layout 0
//   (rule one) or 1 (rule two), as text or with json 1 as JSON Lines;
//   beside find of the same bill in the same form ("find"). x_find is
//   coverage's cost in finds: the counting and the table of every entry
//   against find's answer line a key.
// What either command's load leaves behind is released outside the timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "Commands.h"
#include "inspect/LoadedFolder.h"
#include "platform/classlib/Utf8.h"
#include "support/Contenders.h"
#include "support/GeneratedFolders.h"
#include "support/StandardStreams.h"
#include "support/TempDir.h"

namespace {

using qvbench::Contenders;
using qvbench::RuleLayout;
using qvbench::Seconds;

constexpr std::size_t kBillKeys = 100000;

// A generated folder and a bill for it, with the options both commands take.
struct BillData {
    qvtest::TempDir dir;
    std::filesystem::path bill;
    rulelib::FindOptions options;

    BillData(std::int64_t layout, bool json, std::int64_t entries) {
        const auto shape = qvbench::Kind("wild", layout == 0 ? RuleLayout::One : RuleLayout::Two,
                                         static_cast<std::size_t>(entries));
        const qvbench::GeneratedFolder& folder = qvbench::Generated(shape);
        std::string keys;
        for (const std::string& key : qvbench::BillKeys(shape, kBillKeys))
            keys += key + "\n";
        dir.Write("bill.txt", keys);
        bill = dir.Path() / "bill.txt";
        options.dir = classlib::ToUtf8(folder.folderText);
        options.type = shape.layout == RuleLayout::One ? 1 : 13;
        options.ruleTwo = shape.layout == RuleLayout::Two;
        options.json = json;
    }
};

qvbench::Batch Command(const BillData& data, int (*run)(const rulelib::FindOptions&)) {
    return [&data, run](std::int64_t calls) {
        double seconds = 0;
        for (std::int64_t i = 0; i < calls; ++i) {
            {
                const qvbench::StandardStreams streams(data.bill);
                seconds += Seconds([&] { benchmark::DoNotOptimize(run(data.options)); });
            }
            inspect::ReleaseLeftFolders();
        }
        return seconds;
    };
}

void BM_Coverage(benchmark::State& state) {
    const BillData data(state.range(0), state.range(1) != 0, state.range(2));
    int status = 0;
    {
        const qvbench::StandardStreams streams(data.bill);
        status = rulelib::RunCoverage(data.options);
    }
    inspect::ReleaseLeftFolders();
    if (status != rulelib::kExitSuccess && status != rulelib::kExitNotAll) {
        state.SkipWithError("coverage failed on the generated folder");
        return;
    }
    Contenders(Command(data, &rulelib::RunCoverage), true)
        .Floor("find", Command(data, &rulelib::RunFind))
        .Run(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (std::int64_t layout : {0, 1}) {
        for (std::int64_t json : {0, 1}) {
            for (std::int64_t n : {10000, 1000000})
                b->Args({layout, json, n});
        }
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Coverage)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
