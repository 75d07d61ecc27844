// How the cost of hostile input grows with its size, each figure beside a
// baseline timed in the same run (see support/Contenders.h):
// - BM_HostileDocument/<shape>/<n>: OpenRuleFile of a rule file of one
//   extreme shape (0: n elements nested inside an item's bill element; 1: an
//   attribute value of n bytes; 2: n attributes on one item; 3: n empty
//   items), beside pugixml's load_buffer of the same bytes (x_pugixml).
//   Linear growth shows as a flat ns_per_byte (and x_pugixml) across n;
//   peak_x_input is the highest resident size during one load, less the
//   resident size before it, over the file's size.
// - BM_MatcherWorstCase/<m>/<n>: API_IsMHMatch of the pattern "*a…ab" of m
//   code points against a run of n a's, which takes about m·(n - m) steps,
//   beside the pattern "*b" against the same run, which takes about n
//   (x_star_b grows with m); ns_per_step = time / (m·(n - m + 2)) stays
//   flat.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <pugixml.hpp>

#include <string>

#include "framework/ProjectLib.h"
#include "hostile/HostileLoad.h"
#include "platform/classlib/Utf8.h"
#include "rules/CCatalogRulesManager.h"
#include "support/Contenders.h"
#include "support/ProcessMemory.h"
#include "support/RuleDocument.h"
#include "support/TempDir.h"

namespace {

using qvbench::Contenders;
using qvbench::Seconds;

enum Shape { kNesting, kLongValue, kAttributes, kEmptyItems };

std::string HostileDocument(Shape shape, std::size_t n) {
    using qvtest::Repeat;
    switch (shape) {
        case kNesting:
            return qvtest::RuleDocument::RuleOne()
                .Raw("<item ysparent=\"P\"><qd qdparent=\"Q\" qdchild=\"C\" qdbm=\"B\">" +
                     Repeat("<n>", n) + Repeat("</n>", n) + "</qd></item>")
                .Utf8();
        case kLongValue:
            return qvtest::RuleDocument::RuleTwo()
                .Raw("<item ysparent=\"P\" qdbm=\"" + std::string(n, 'x') + "\"/>")
                .Utf8();
        case kAttributes: {
            std::string item = "<item";
            for (std::size_t i = 0; i < n; ++i)
                item += " a" + std::to_string(i) + "=\"\"";
            return qvtest::RuleDocument::RuleTwo()
                .Raw(item + " ysparent=\"P\" qdbm=\"B\"/>")
                .Utf8();
        }
        case kEmptyItems:
            return qvtest::RuleDocument::RuleOne().Raw(Repeat("<item/>", n)).Utf8();
    }
    return std::string();
}

void BM_HostileDocument(benchmark::State& state) {
    const std::string bytes = HostileDocument(static_cast<Shape>(state.range(0)),
                                              static_cast<std::size_t>(state.range(1)));
    const qvtest::TempDir dir;
    const CString file = dir.Write("hostile.qvgzk5", bytes);
    Contenders(
        [&file](std::int64_t calls) {
            double seconds = 0;
            for (std::int64_t i = 0; i < calls; ++i) {
                CCatalogRulesManager manager;
                seconds += Seconds([&] { benchmark::DoNotOptimize(manager.OpenRuleFile(file)); });
            }
            return seconds;
        },
        true)
        .Floor(
            "pugixml",
            [&bytes](std::int64_t calls) {
                return Seconds([&] {
                    for (std::int64_t i = 0; i < calls; ++i) {
                        pugi::xml_document document;
                        benchmark::DoNotOptimize(document.load_buffer(bytes.data(), bytes.size()));
                    }
                });
            })
        .Run(state);
    const auto size = static_cast<double>(bytes.size());
    state.counters["input_MB"] = size / 1e6;
    state.counters["ns_per_byte"] = state.counters["ms"] * 1e6 / size;
    // Freed memory goes back to the system first, or the load would reuse
    // what earlier iterations left resident and show no peak.
    malloc_trim(0);
    const double before = qvbench::StatusBytes("VmRSS");
    qvbench::ResetPeak();
    {
        CCatalogRulesManager manager;
        manager.OpenRuleFile(file);
    }
    state.counters["peak_x_input"] = (qvbench::StatusBytes("VmHWM") - before) / size;
}

void BM_MatcherWorstCase(benchmark::State& state) {
    const auto m = static_cast<std::size_t>(state.range(0));
    const auto n = static_cast<std::size_t>(state.range(1));
    const CString pattern = classlib::FromUtf8("*" + std::string(m - 2, 'a') + "b");
    const CString linear = classlib::FromUtf8("*b");
    const CString text = classlib::FromUtf8(std::string(n, 'a'));
    const auto matcher = [&text](const CString& p) {
        return [&text, &p](std::int64_t calls) {
            return Seconds([&] {
                for (std::int64_t i = 0; i < calls; ++i)
                    benchmark::DoNotOptimize(GS2BillCommonToolkit::API_IsMHMatch(text, p));
            });
        };
    };
    Contenders(matcher(pattern)).Floor("star_b", matcher(linear)).Run(state);
    // The star's run can start at n - m + 2 places, each compared for up to m
    // code points.
    const double steps = static_cast<double>(m) * static_cast<double>(n - m + 2);
    state.counters["ns_per_step"] = state.counters["ns"] / steps;
}

}  // namespace

BENCHMARK(BM_HostileDocument)
    ->ArgsProduct({{kNesting, kAttributes, kEmptyItems}, {10000, 100000, 1000000}})
    ->Args({kLongValue, 10000})
    ->Args({kLongValue, 1000000})
    ->Args({kLongValue, 10000000})
    ->Args({kLongValue, 100000000})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MatcherWorstCase)
    ->ArgsProduct({{10, 100, 1000}, {10000, 100000}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
