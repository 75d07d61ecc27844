// SPDX-License-Identifier: MIT
// Memory of dump and diff against the size of their output:
// BM_StreamMemory/<codes> writes two rule-two files, each one item of
// <codes> codes under one parent, differing only in yschild. Each of the
// item's entries shows all the codes, so the output of either command grows
// as the square of the codes, while what they load grows as the codes. It
// reports, from the process's peak resident size (reset before each step,
// Linux):
// - load_MB: the peak of loading both files, as diff loads them;
// - diff_x_load: the peak of diff of the two files (output discarded, as to
//   /dev/null) in loads of both;
// - dump_x_load: the peak of dump of one file in loads of both;
// - diff_output_MB, dump_output_MB: the bytes each command wrote.
// A command that held its output would show a ratio growing with the codes.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "DiffCommand.h"
#include "DumpCommand.h"
#include "inspect/DiffSide.h"
#include "inspect/LoadedFolder.h"
#include "platform/classlib/Utf8.h"
#include "support/Contenders.h"
#include "support/ProcessMemory.h"
#include "support/RuleDocument.h"
#include "support/TempDir.h"

namespace {

std::string OneItemOfCodes(std::int64_t codes, const char* yschild) {
    std::string list;
    for (std::int64_t i = 1; i <= codes; ++i)
        list += (i > 1 ? ",BT" : "BT") + std::to_string(1000000 + i).substr(1);
    return qvtest::RuleDocument::RuleTwo().RuleTwoItem("站区性建筑", yschild, list).Utf8();
}

// The rise of the peak resident size while step runs, in bytes.
double PeakOf(const std::function<void()>& step) {
    malloc_trim(0);
    const double before = qvbench::StatusBytes("VmRSS");
    qvbench::ResetPeak();
    step();
    const double peak = qvbench::StatusBytes("VmHWM") - before;
    inspect::ReleaseLeftFolders();
    return peak;
}

void BM_StreamMemory(benchmark::State& state) {
    qvtest::TempDir dir;
    dir.Write("old.qvgzk5", OneItemOfCodes(state.range(0), "围墙"));
    dir.Write("new.qvgzk5", OneItemOfCodes(state.range(0), "围墙及大门"));
    const std::string oldFile = classlib::ToUtf8(dir.Text("old.qvgzk5"));
    const std::string newFile = classlib::ToUtf8(dir.Text("new.qvgzk5"));
    std::size_t diffBytes = 0, dumpBytes = 0;
    for (auto _ : state) {
        const double load = PeakOf([&] {
            inspect::DiffSide before, after;
            benchmark::DoNotOptimize(before.Load(classlib::FromUtf8(oldFile)));
            benchmark::DoNotOptimize(after.Load(classlib::FromUtf8(newFile)));
        });
        rulelib::DiffOptions diff;
        diff.oldPath = oldFile;
        diff.newPath = newFile;
        diffBytes = 0;
        const double diffPeak = PeakOf([&] {
            rulelib::DiffRuleSets(diff, [&](std::string_view bytes) { diffBytes += bytes.size(); });
        });
        rulelib::DumpOptions dump;
        dump.file = oldFile;
        dumpBytes = 0;
        const double dumpPeak = PeakOf([&] {
            rulelib::DumpRuleFile(dump, [&](std::string_view bytes) { dumpBytes += bytes.size(); });
        });
        state.counters["load_MB"] = load / 1e6;
        state.counters["diff_x_load"] = diffPeak / load;
        state.counters["dump_x_load"] = dumpPeak / load;
    }
    state.counters["diff_output_MB"] = static_cast<double>(diffBytes) / 1e6;
    state.counters["dump_output_MB"] = static_cast<double>(dumpBytes) / 1e6;
}

void Sizes(benchmark::internal::Benchmark* b) {
    // The output of 10,000 codes is 900 MB a command; the smoke run keeps
    // to the small size.
    b->Arg(500);
    if (!qvbench::SmokeRun())
        b->Arg(3000)->Arg(10000);
    b->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_StreamMemory)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
