// SPDX-License-Identifier: MIT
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
//   code points against a run of n a's, the case a scan that retries the
//   star at every place pays about m·(n - m) steps for, beside the pattern
//   "*b" against the same run (x_star_b); linear growth shows as a flat
//   ns_per_char = time / (m + n) across m and n.
// - BM_MatcherOrdinary/<case>: API_IsMHMatch of segments of the lengths and
//   shapes stored keys have (see kOrdinary), beside comparing the query
//   with an equal std::wstring (x_equal).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <pugixml.hpp>

#include <iterator>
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
    // A scan that retries the star at every place takes seconds past m·n of
    // 10^8: those sizes are reported in milliseconds.
    const bool large = m * n > 100000000;
    Contenders(matcher(pattern), large).Floor("star_b", matcher(linear)).Run(state);
    const double ns = large ? state.counters["ms"].value * 1e6 : state.counters["ns"].value;
    state.counters["ns_per_char"] = ns / static_cast<double>(m + n);
}

// Pattern and query segments as rule files and bills hold them: codes,
// names with a star or a `?`, a catch-all, and a name that fails late.
struct OrdinaryCase {
    const char* name;
    const char* pattern;
    const char* query;
};

constexpr OrdinaryCase kOrdinary[] = {
    {"literal", "BT110101", "bt110101"},
    {"prefix", "BT11*", "BT110101"},
    {"infix", "*变电站*", "110kV变电站新建工程"},
    {"suffix", "*新建工程", "110kV变电站新建工程"},
    {"any", "BT1?01", "BT1101"},
    {"two_stars", "*架空*线路*", "220kV架空输电线路工程"},
    {"catch_all", "*", "换流站电气设备安装"},
    {"miss", "*电缆*敷设", "220kV架空输电线路工程"},
};

void BM_MatcherOrdinary(benchmark::State& state) {
    const OrdinaryCase& c = kOrdinary[state.range(0)];
    state.SetLabel(c.name);
    const CString pattern = classlib::FromUtf8(c.pattern);
    const CString query = classlib::FromUtf8(c.query);
    // The baseline compares the query with a copy of itself, which reads
    // all of both: the cost of one pass over the segment.
    const std::wstring left(query.GetString());
    const std::wstring right(left);
    Contenders([&](std::int64_t calls) {
        return Seconds([&] {
            for (std::int64_t i = 0; i < calls; ++i)
                benchmark::DoNotOptimize(GS2BillCommonToolkit::API_IsMHMatch(query, pattern));
        });
    })
        .Floor("equal",
               [&](std::int64_t calls) {
                   return Seconds([&] {
                       for (std::int64_t i = 0; i < calls; ++i) {
                           benchmark::DoNotOptimize(left.data());
                           benchmark::DoNotOptimize(right.data());
                           benchmark::DoNotOptimize(left == right);
                       }
                   });
               })
        .Run(state);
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
    ->Args({100000, 200000})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_MatcherOrdinary)
    ->DenseRange(0, std::size(kOrdinary) - 1)
    ->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
