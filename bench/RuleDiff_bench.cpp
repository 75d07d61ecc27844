// SPDX-License-Identifier: MIT
// rulelib diff of two folders beside loading both, timed in the same run
// (see support/Contenders.h for the counters):
// - BM_Diff/<variant>/<json>/<n>: the whole command without its write
//   (both loads, the comparison, the 10000 keys of one bill run through
//   both sides, the report, as text or with json 1 as JSON) on two folders
//   of one generated rule-one file of n entries each, beside the two loads
//   alone ("loads"); x_loads is the command's cost in loads.
//   Variant 0, "edited": the new file is the old one with 1 % of its items
//   given another yschild, 1 % dropped and 1 % added under new codes, a
//   release's worth of edits. Variant 1, "replaced": the new file is
//   generated from another seed, so nearly every entry is added or removed
//   and the report is as large as it gets.
// What either load leaves behind is released outside the timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DiffCommand.h"
#include "inspect/LoadedFolder.h"
#include "platform/classlib/Utf8.h"
#include "support/Contenders.h"
#include "support/GeneratedFolders.h"
#include "support/TempDir.h"

namespace {

using qvbench::Contenders;
using qvbench::RuleLayout;
using qvbench::Seconds;

enum Variant { kEdited, kReplaced };

constexpr std::size_t kBillKeys = 10000;

// The items of a document: where each "<item" starts, and the end of the
// last one.
std::vector<std::size_t> ItemStarts(const std::string& document) {
    std::vector<std::size_t> starts;
    for (std::size_t at = document.find("<item"); at != std::string::npos;
         at = document.find("<item", at + 1))
        starts.push_back(at);
    starts.push_back(document.rfind("</rulelib>"));
    return starts;
}

// Every hundredth item another yschild, every hundredth from the fiftieth
// dropped, and a copy of every hundredth from the twenty-fifth filed under
// a new code.
std::string Edited(const std::string& document) {
    const std::vector<std::size_t> starts = ItemStarts(document);
    std::string out = document.substr(0, starts.front());
    std::string added;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        std::string item = document.substr(starts[i], starts[i + 1] - starts[i]);
        if (i % 100 == 25) {
            std::string copy = item;
            copy.replace(copy.find("qdbm=\"") + 6, 0, "N");
            added += copy;
        }
        if (i % 100 == 50)
            continue;
        if (i % 100 == 0)
            item.replace(item.find("yschild=\"") + 9, 0, "改");
        out += item;
    }
    return out + added + document.substr(starts.back());
}

std::string PathArg(const qvtest::TempDir& dir, const char* name) {
    return classlib::ToUtf8(dir.Text(name));
}

// Two folders and a bill, written once per benchmark.
struct DiffData {
    qvtest::TempDir dir;
    rulelib::DiffOptions options;

    DiffData(std::int64_t variant, std::int64_t entries, bool json) {
        const auto shape =
            qvbench::Kind("mixed", RuleLayout::One, static_cast<std::size_t>(entries));
        const std::string document = qvbench::RuleDocument(shape);
        auto other = shape;
        other.seed += 1;
        const std::string name = qvbench::RuleFileName(shape);
        dir.Write("old/" + name, document);
        dir.Write("new/" + name,
                  variant == kEdited ? Edited(document) : qvbench::RuleDocument(other));
        std::string keys;
        for (const std::string& key : qvbench::BillKeys(shape, kBillKeys))
            keys += key + "\n";
        dir.Write("bill.txt", keys);
        options.oldPath = PathArg(dir, "old");
        options.newPath = PathArg(dir, "new");
        options.keys = PathArg(dir, "bill.txt");
        options.json = json;
    }
};

// The report goes nowhere, as to /dev/null: what is timed is making it.
void Discard(std::string_view bytes) {
    benchmark::DoNotOptimize(bytes.data());
}

qvbench::Batch Diff(const DiffData& data) {
    return [&data](std::int64_t calls) {
        double seconds = 0;
        for (std::int64_t i = 0; i < calls; ++i) {
            seconds += Seconds(
                [&] { benchmark::DoNotOptimize(rulelib::DiffRuleSets(data.options, Discard)); });
            inspect::ReleaseLeftFolders();
        }
        return seconds;
    };
}

qvbench::Batch LoadBoth(const DiffData& data) {
    return [&data](std::int64_t calls) {
        double seconds = 0;
        for (std::int64_t i = 0; i < calls; ++i) {
            seconds += Seconds([&] {
                inspect::LoadedFolder before;
                inspect::LoadedFolder after;
                benchmark::DoNotOptimize(before.Load(classlib::FromUtf8(data.options.oldPath)));
                benchmark::DoNotOptimize(after.Load(classlib::FromUtf8(data.options.newPath)));
            });
            inspect::ReleaseLeftFolders();
        }
        return seconds;
    };
}

void BM_Diff(benchmark::State& state) {
    const DiffData data(state.range(0), state.range(2), state.range(1) != 0);
    std::size_t reportBytes = 0;
    const int status = rulelib::DiffRuleSets(
        data.options, [&reportBytes](std::string_view bytes) { reportBytes += bytes.size(); });
    inspect::ReleaseLeftFolders();
    if (status != rulelib::kExitNotAll) {
        state.SkipWithError("the folders compare as equal or cannot be loaded");
        return;
    }
    Contenders(Diff(data), true).Floor("loads", LoadBoth(data)).Run(state);
    state.counters["report_MB"] = static_cast<double>(reportBytes) / 1e6;
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (std::int64_t variant : {kEdited, kReplaced}) {
        for (std::int64_t json : {0, 1}) {
            for (std::int64_t n : {10000, 100000})
                b->Args({variant, json, n});
        }
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Diff)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
