// SPDX-License-Identifier: MIT
// rulelib check on one file, each figure beside a baseline timed in the same
// run (see support/Contenders.h for the counters). Each shows that what a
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
//   about 100;
// - BM_CheckVocabulary/<n>: n rule-one items each with a misspelled
//   attribute, a multichild that reads as false, text inside and a child of
//   its bill-code element, so that each draws five diagnostics placed in
//   the file, beside the same n items written as the loader reads them
//   ("clean"); x_clean stays flat as n grows, the places being found in one
//   pass over the file;
// - BM_CheckVersusLoad/<layout>/<n>: the whole check of a file of n entries
//   shaped like a real one (layout 0 rule one, 1 rule two; one item in 100
//   with a wildcard code, one in 100 a key that folds to another's, the
//   analysis of which entries no key reaches included), beside the
//   library's load of the same bytes ("load"); its items carry every
//   attribute a real file's do, so that the file draws only the planted
//   findings. x_load is 2.6 to 2.7 pinned to two cores of a quiet machine
//   (from about 4) and flat as n grows; with one warning an item (no
//   yschild anywhere) it is 2.9 to 3.4;
// - BM_ReachabilityVersusLoad/<layout>/<n>: the analysis of which entries
//   no key reaches alone, on the keys of that file's index in lookup
//   order, beside the same load ("load").
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "inspect/Reachability.h"
#include "inspect/RuleFileChecker.h"
#include "library/CConvertRuleLibManager.h"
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

std::string VocabularyFile(std::int64_t items, bool mistaken) {
    std::string file = "<rulelib xm=\"变电站工程\" lx=\"建筑\">\n";
    for (std::int64_t i = 0; i < items; ++i) {
        const std::string n = std::to_string(i);
        file += std::string("<item ") + (mistaken ? "ysparnet" : "ysparent") +
                "=\"y\" yschild=\"s\" multichild=\"" + (mistaken ? "2" : "1") +
                "\"><qd qdparent=\"P" + n + "\" qdchild=\"C\" qdbm=\"B" + n + "\">" +
                (mistaken ? "B<x/>" : "") + "</qd></item>\n";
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

// n items of a file of the layout, each with the attributes the loader
// reads: mostly distinct literal codes under a few parents; every hundredth a wildcard code, every
// hundredth (offset) the code of an earlier item in full-width capitals.
std::string RealisticFile(bool ruleTwo, std::int64_t items) {
    std::string file = ruleTwo ? "<rulelib xm=\"变电站工程\" lx=\"建筑规则二\">\n"
                               : "<rulelib xm=\"变电站工程\" lx=\"建筑\">\n";
    for (std::int64_t i = 0; i < items; ++i) {
        const std::string parent = "主控通信楼" + std::to_string(i % 37);
        std::string code = "bt" + std::to_string(i);
        if (i % 100 == 0)
            code = "BT" + std::to_string(i / 100) + "*";
        else if (i % 100 == 50)
            code = "ＢＴ" + std::to_string(i - 37);
        file +=
            ruleTwo
                ? "<item ysparent=\"" + parent + "\" yschild=\"主控楼\" qdbm=\"" + code + "\"/>\n"
                : "<item ysparent=\"y\" yschild=\"主控楼\" multichild=\"0\"><qd qdparent=\"" +
                      parent + "\" qdchild=\"土石方工程\" qdbm=\"" + code + "\"/></item>\n";
    }
    return file + "</rulelib>\n";
}

// Bytes lent to a load, which parses a copy.
class Borrowed : public vantor::access::IRandomReadStream {
  public:
    explicit Borrowed(const std::string& bytes) : m_bytes(bytes) {}
    const void* Data() const noexcept override { return m_bytes.data(); }
    std::size_t Size() const noexcept override { return m_bytes.size(); }

  private:
    const std::string& m_bytes;
};

qvbench::Batch LoadOf(const std::string& file) {
    return [&file](std::int64_t calls) {
        return Seconds([&] {
            for (std::int64_t i = 0; i < calls; ++i) {
                CConvertRuleLibManager library;
                Borrowed bytes(file);
                benchmark::DoNotOptimize(library.LoadRuleFile(kFileName, &bytes));
            }
        });
    };
}

void BM_CheckVersusLoad(benchmark::State& state) {
    const std::string file = RealisticFile(state.range(0) == 1, state.range(1));
    Contenders(CheckOf(file), true).Floor("load", LoadOf(file)).Run(state);
}

void BM_ReachabilityVersusLoad(benchmark::State& state) {
    const bool ruleTwo = state.range(0) == 1;
    const std::string file = RealisticFile(ruleTwo, state.range(1));
    CConvertRuleLibManager library;
    Borrowed bytes(file);
    const auto* catalog =
        dynamic_cast<const CCatalogRulesManager*>(library.LoadRuleFile(kFileName, &bytes));
    std::vector<CString> keys;
    const auto collect = [&keys](const auto& index) {
        for (auto* entry = index.FirstEntry(); entry; entry = index.NextEntry(entry))
            keys.push_back(entry->Key());
    };
    if (ruleTwo)
        collect(catalog->RuleTwoEntries());
    else
        collect(catalog->RuleOneEntries());
    const qvbench::Batch analyse = [&keys, ruleTwo](std::int64_t calls) {
        return Seconds([&] {
            const std::size_t budget = inspect::DefaultComparisonBudget(keys.size());
            for (std::int64_t i = 0; i < calls; ++i) {
                benchmark::DoNotOptimize(ruleTwo ? inspect::AnalyseRuleTwo(keys, budget)
                                                 : inspect::AnalyseRuleOne(keys, budget));
            }
        });
    };
    Contenders(analyse, true).Floor("load", LoadOf(file)).Run(state);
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
void BM_CheckVocabulary(benchmark::State& state) {
    const std::string mistaken = VocabularyFile(state.range(0), true);
    const std::string clean = VocabularyFile(state.range(0), false);
    Contenders(CheckOf(mistaken), true).Floor("clean", CheckOf(clean)).Run(state);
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
    [] {
        auto* b = benchmark::RegisterBenchmark("BM_CheckVocabulary", BM_CheckVocabulary)->Arg(1000);
        if (!qvbench::SmokeRun())
            b->Arg(4000)->Arg(16000);
        return b->Unit(benchmark::kMillisecond);
    }(),
    [] {
        auto* b = benchmark::RegisterBenchmark("BM_CheckVersusLoad", BM_CheckVersusLoad)
                      ->Args({0, 10000})
                      ->Args({1, 10000});
        if (!qvbench::SmokeRun())
            b->Args({0, 100000})->Args({1, 100000});
        return b->Unit(benchmark::kMillisecond);
    }(),
    [] {
        auto* b =
            benchmark::RegisterBenchmark("BM_ReachabilityVersusLoad", BM_ReachabilityVersusLoad)
                ->Args({0, 10000})
                ->Args({1, 10000});
        if (!qvbench::SmokeRun())
            b->Args({0, 100000})->Args({1, 100000});
        return b->Unit(benchmark::kMillisecond);
    }(),
};

}  // namespace

BENCHMARK_MAIN();
