// rulelib check on one file, each figure beside a baseline timed in the same
// run (see support/Contenders.h for the counters). Both show that what a
// file holds cannot drive check's work beyond its size:
// - BM_CheckSeparators/<n>: n rule-one items whose qdparent holds ";", so
//   that each draws a note of its place in lookup order, beside the same n
//   items without ";" ("plain"); x_plain stays flat as n grows;
// - BM_CheckLongCategory/<n>: a category text of n characters that names no
//   category, which asks for the nearest known one, beside a document of
//   the same size whose category is known and which holds the n characters
//   in another attribute ("known"); x_known stays within a few times, the
//   unknown text being decoded and copied a few times more than the known
//   document's texts, where an edit distance over the whole text made it
//   about 100.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "inspect/RuleFileChecker.h"
#include "support/Contenders.h"

namespace {

using qvbench::Contenders;
using qvbench::Seconds;

constexpr const wchar_t* kFileName = L"变电站工程建筑项目划分.qvgzk5";

std::string RuleOneFile(std::int64_t items, const char* parentSuffix) {
    std::string file = "<rulelib xm=\"变电站工程\" lx=\"建筑\">\n";
    for (std::int64_t i = 0; i < items; ++i) {
        const std::string n = std::to_string(i);
        file += "<item ysparent=\"y\"><qd qdparent=\"P" + n + parentSuffix +
                "\" qdchild=\"C\" qdbm=\"B" + n + "\"/></item>\n";
    }
    return file + "</rulelib>\n";
}

qvbench::Batch CheckOf(const std::string& file) {
    return [&file](std::int64_t calls) {
        return Seconds([&] {
            for (std::int64_t i = 0; i < calls; ++i) {
                benchmark::DoNotOptimize(inspect::RuleFileChecker::CheckBytes(
                    kFileName, reinterpret_cast<const unsigned char*>(file.data()), file.size()));
            }
        });
    };
}

void BM_CheckSeparators(benchmark::State& state) {
    const std::string separated = RuleOneFile(state.range(0), ";x");
    const std::string plain = RuleOneFile(state.range(0), "_x");
    Contenders(CheckOf(separated), true).Floor("plain", CheckOf(plain)).Run(state);
}

void BM_CheckLongCategory(benchmark::State& state) {
    const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    const std::string unknown = "<rulelib xm=\"" + text + "\" lx=\"建筑\" pad=\"\"/>\n";
    const std::string known = "<rulelib xm=\"变电站工程\" lx=\"建筑\" pad=\"" + text + "\"/>\n";
    Contenders(CheckOf(unknown), true).Floor("known", CheckOf(known)).Run(state);
}
// The smoke run (QVRULELIB_BENCH_SMOKE set) keeps the smallest size of
// each: the larger ones take seconds in the sanitizer build.
benchmark::internal::Benchmark* const kBenchmarks[] = {
    [] {
        auto* b = benchmark::RegisterBenchmark("BM_CheckSeparators", BM_CheckSeparators)->Arg(1000);
        if (!qvbench::SmokeRun())
            b->Arg(4000)->Arg(16000);
        return b->Unit(benchmark::kMillisecond);
    }(),
    [] {
        auto* b = benchmark::RegisterBenchmark("BM_CheckLongCategory", BM_CheckLongCategory)
                      ->Arg(1 << 12);
        if (!qvbench::SmokeRun())
            b->Arg(1 << 16)->Arg(1 << 20);
        return b->Unit(benchmark::kMillisecond);
    }(),
};

}  // namespace

BENCHMARK_MAIN();
