// SPDX-License-Identifier: MIT
// Lookups of a loaded rules manager, each beside baselines timed in the same
// run (see support/Contenders.h for the counters): the production lookup
// (FindRuleOneEntry, FindRuleTwoEntry) beside the literal scan that defines
// its answers ("faster_literal") and beside std::unordered_map::find of the
// same key over the same stored keys ("x_map", the floor of an exact hit).
//
// BM_RuleOne/<case>/<n> and BM_RuleTwo/<case>/<n>, over generated files of
// n entries: "exact" files (no wildcard or catch-all entries) for
//   EarlyHit  the first entry in iteration order,
//   EndHit    the last entry in iteration order,
//   Miss      a code the file lacks, under names it has,
//   EarlyEnd  (rule one) a query of two segments, shorter than every key;
// "wild" files (wildcards, catch-alls, full-width codes) for
//   WildcardHit  a key only a wildcard entry answers (the latest such
//                entry in iteration order),
//   CatchAll     (rule two) a code the file lacks under a parent name that
//                has a catch-all.
// BM_RuleOneWildcards/<w>/<n>, BM_RuleTwoWildcards/<w>/<n>: a miss in an
// exact file with w wildcard entries added, each with a '*' in its first
// segment as well, so that the lookup must try all of them; its time should
// follow w, not n.
//
// BM_RuleOneBill/<k>/<n>, BM_RuleTwoBill/<k>/<n>: a bill of k stored keys
// of an "exact" file of n entries (every key once before any comes again,
// in a seeded shuffled order, so that successive lookups land anywhere in
// the index as a host's bill does), looked up in turn, beside
// unordered_map::find of the same keys; per key. An "exact" file, so that
// every answer is the map's: in a "wild" file a wildcard entry earlier in
// lookup order answers some stored keys (2 % of rule one's, 6 % of rule
// two's), which BM_Batch's bill covers.
//
// Every query is checked first: the production answer must be the literal
// one, and of the kind the case names; a bill's every answer must be the
// map's.
#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rules/CCatalogRulesManager.h"
#include "support/Contenders.h"
#include "support/GeneratedFolders.h"
#include "support/RuleCatalogue.h"

namespace {

using qvbench::GeneratedFileShape;
using qvbench::RuleLayout;
using qvbench::Seconds;

// A manager loaded from a generated file, with the same keys in a standard
// map and the entries of the index the file fills in iteration order.
struct LoadedFile {
    explicit LoadedFile(const GeneratedFileShape& shape) : two(shape.layout == RuleLayout::Two) {
        manager.OpenRuleFile(qvbench::Generated(shape).fileText);
        auto fill = [this](const auto& index) {
            for (const auto* e = index.FirstEntry(); e; e = index.NextEntry(e)) {
                map.emplace(std::wstring(e->Key()), e);
                order.push_back({e, std::wstring(e->Key())});
            }
        };
        if (two)
            fill(manager.RuleTwoEntries());
        else
            fill(manager.RuleOneEntries());
    }

    const void* Production(const CString& key) const {
        return two ? static_cast<const void*>(manager.FindRuleTwoEntry(key))
                   : manager.FindRuleOneEntry(key);
    }
    const void* Literal(const CString& key) const {
        return two ? static_cast<const void*>(manager.FindRuleTwoEntryLiteral(key))
                   : manager.FindRuleOneEntryLiteral(key);
    }
    // The stored key of an answer.
    std::wstring KeyOf(const void* entry) const {
        return two ? std::wstring(
                         static_cast<const CCatalogRulesManager::RuleTwoEntry*>(entry)->Key())
                   : std::wstring(
                         static_cast<const CCatalogRulesManager::RuleOneEntry*>(entry)->Key());
    }

    bool two;
    CCatalogRulesManager manager;
    std::unordered_map<std::wstring, const void*> map;
    std::vector<std::pair<const void*, std::wstring>> order;
};

// The two files loaded last; the benchmarks are registered so that one size
// of one layout uses two files in a row.
const LoadedFile& Loaded(const GeneratedFileShape& shape) {
    static std::list<std::pair<std::string, std::unique_ptr<LoadedFile>>> files;
    const std::string name = qvbench::ShapeName(shape);
    for (auto& f : files) {
        if (f.first == name)
            return *f.second;
    }
    if (files.size() == 2)
        files.pop_front();
    files.emplace_back(name, nullptr);
    files.back().second = std::make_unique<LoadedFile>(shape);
    return *files.back().second;
}

bool HasWildcard(const std::wstring& key) {
    return key.find_first_of(L"*?\uFF0A\uFF1F") != std::wstring::npos;
}

std::wstring WithoutLastSegment(const std::wstring& key) {
    return key.substr(0, key.rfind(L';'));
}

// Each '*' of a stored key as "7Q", each '?' as '9'.
std::wstring Instance(const std::wstring& pattern) {
    std::wstring query;
    for (wchar_t c : pattern) {
        if (c == L'*' || c == L'\uFF0A')
            query += L"7Q";
        else if (c == L'?' || c == L'\uFF1F')
            query += L'9';
        else
            query += c;
    }
    return query;
}

enum class Case { EarlyHit, EndHit, Miss, EarlyEnd, WildcardHit, CatchAll };

const char* CaseName(Case c) {
    static const char* const kNames[] = {"EarlyHit", "EndHit",      "Miss",
                                         "EarlyEnd", "WildcardHit", "CatchAll"};
    return kNames[static_cast<int>(c)];
}

// The query of a case, or an empty text with *error set when the file has
// none.
std::wstring QueryFor(Case c, const LoadedFile& f, const char** error) {
    const std::wstring& last = f.order.back().second;
    switch (c) {
        case Case::EarlyHit:
            return f.order.front().second;
        case Case::EndHit:
            return last;
        case Case::Miss:
            return WithoutLastSegment(last) + L";QQ000000";
        case Case::EarlyEnd:
            return WithoutLastSegment(last);
        case Case::WildcardHit:
            for (auto e = f.order.rbegin(); e != f.order.rend(); ++e) {
                const std::wstring query = Instance(e->second);
                const void* answer = HasWildcard(e->second) ? f.Literal(query.c_str()) : nullptr;
                if (answer && HasWildcard(f.KeyOf(answer)))
                    return query;
            }
            break;
        case Case::CatchAll:
            for (auto e = f.order.rbegin(); e != f.order.rend(); ++e) {
                const std::wstring& key = e->second;
                if (key.size() < 6 || key.compare(key.size() - 6, 6, L";other") != 0 ||
                    key.compare(0, 2, L"*;") == 0)
                    continue;
                const std::wstring query = WithoutLastSegment(key) + L";QQ999999";
                if (const void* answer = f.Literal(query.c_str())) {
                    const std::wstring found = f.KeyOf(answer);
                    if (found.size() >= 6 && found.compare(found.size() - 6, 6, L";other") == 0)
                        return query;
                }
            }
            break;
    }
    *error = "the file has no entry for this case";
    return std::wstring();
}

void RunLookups(benchmark::State& state, const LoadedFile& f, const std::wstring& wide,
                bool withLiteral) {
    const CString key(wide.c_str());
    if (f.Production(key) != f.Literal(key)) {
        state.SkipWithError("the production and literal lookups disagree");
        return;
    }
    auto repeat = [](auto lookup) {
        return [lookup](std::int64_t calls) {
            return Seconds([&] {
                for (std::int64_t i = 0; i < calls; ++i)
                    benchmark::DoNotOptimize(lookup());
            });
        };
    };
    qvbench::Contenders contenders(repeat([&] { return f.Production(key); }));
    if (withLiteral)
        contenders.Reference("literal", repeat([&] { return f.Literal(key); }));
    contenders.Floor("map", repeat([&] { return f.map.find(wide) != f.map.end(); }));
    contenders.Run(state);
    state.counters["found"] = f.Production(key) ? 1 : 0;
}

void BM_Case(benchmark::State& state, RuleLayout layout, Case c, std::size_t n) {
    const bool wild = c == Case::WildcardHit || c == Case::CatchAll;
    const LoadedFile& f = Loaded(qvbench::Kind(wild ? "wild" : "exact", layout, n));
    const char* error =
        f.order.size() == n ? nullptr : "the file has fewer entries than its shape asks for";
    const std::wstring query = error ? std::wstring() : QueryFor(c, f, &error);
    if (error) {
        state.SkipWithError(error);
        return;
    }
    RunLookups(state, f, query, true);
}

void BM_Wildcards(benchmark::State& state, RuleLayout layout, std::size_t w, std::size_t n) {
    GeneratedFileShape shape = qvbench::Kind("exact", layout, n);
    shape.wildcards = w;
    shape.wildcardParents = w;
    const LoadedFile& f = Loaded(shape);
    RunLookups(state, f, WithoutLastSegment(f.order.back().second) + L";QQ000000", false);
    state.counters["wildcards"] = static_cast<double>(w);
}

// count stored keys of f without a wildcard: all of them in a seeded
// shuffled order, then again in another order, until there are count.
std::vector<std::wstring> StoredKeyBill(const LoadedFile& f, std::size_t count) {
    std::vector<std::size_t> plain;
    for (std::size_t i = 0; i < f.order.size(); ++i) {
        if (!HasWildcard(f.order[i].second))
            plain.push_back(i);
    }
    std::vector<std::wstring> bill;
    qvbench::SplitMix random(20261231);
    while (!plain.empty() && bill.size() < count) {
        qvbench::Shuffle(plain, random);
        for (std::size_t i = 0; i < plain.size() && bill.size() < count; ++i)
            bill.push_back(f.order[plain[i]].second);
    }
    return bill;
}

void BM_Bill(benchmark::State& state, RuleLayout layout, std::size_t k, std::size_t n) {
    const LoadedFile& f = Loaded(qvbench::Kind("exact", layout, n));
    const std::vector<std::wstring> wide = StoredKeyBill(f, k);
    std::vector<CString> keys;
    for (const std::wstring& key : wide)
        keys.emplace_back(key.c_str());
    std::size_t disagree = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto found = f.map.find(wide[i]);
        const bool differs = found == f.map.end() || f.Production(keys[i]) != found->second;
        disagree += differs ? 1u : 0u;
    }
    if (keys.size() != k || disagree != 0) {
        state.SkipWithError("the bill's answers are not the map's");
        return;
    }
    // Calls run through the bill from where the last batch stopped.
    auto cycle = [k](auto lookup) {
        return [k, lookup, next = std::size_t{0}](std::int64_t calls) mutable {
            return Seconds([&] {
                for (std::int64_t i = 0; i < calls; ++i, next = next + 1 == k ? 0 : next + 1)
                    benchmark::DoNotOptimize(lookup(next));
            });
        };
    };
    qvbench::Contenders(cycle([&](std::size_t i) { return f.Production(keys[i]); }))
        .Floor("map", cycle([&](std::size_t i) { return f.map.find(wide[i]) != f.map.end(); }))
        .Run(state);
    state.counters["keys"] = static_cast<double>(k);
}

void Register() {
    const std::pair<RuleLayout, const char*> layouts[] = {{RuleLayout::One, "BM_RuleOne"},
                                                          {RuleLayout::Two, "BM_RuleTwo"}};
    for (std::size_t n : {std::size_t{10000}, std::size_t{100000}, std::size_t{1000000}}) {
        for (const auto& [layout, name] : layouts) {
            for (Case c : {Case::EarlyHit, Case::EndHit, Case::Miss, Case::EarlyEnd,
                           Case::WildcardHit, Case::CatchAll}) {
                if ((c == Case::EarlyEnd && layout == RuleLayout::Two) ||
                    (c == Case::CatchAll && layout == RuleLayout::One))
                    continue;
                const std::string full =
                    std::string(name) + "/" + CaseName(c) + "/" + std::to_string(n);
                benchmark::RegisterBenchmark(full.c_str(), BM_Case, layout, c, n)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    const std::pair<std::size_t, std::size_t> sizes[] = {
        {100, 10000}, {10, 100000}, {100, 100000}, {1000, 100000}, {100, 1000000}};
    for (const auto& [layout, name] : layouts) {
        for (const auto& [w, n] : sizes) {
            const std::string full =
                std::string(name) + "Wildcards/" + std::to_string(w) + "/" + std::to_string(n);
            benchmark::RegisterBenchmark(full.c_str(), BM_Wildcards, layout, w, n)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    const std::pair<std::size_t, std::size_t> bills[] = {
        {10000, 10000}, {10000, 100000}, {200000, 100000}, {10000, 1000000}, {200000, 1000000}};
    for (const auto& [layout, name] : layouts) {
        for (const auto& [k, n] : bills) {
            const std::string full =
                std::string(name) + "Bill/" + std::to_string(k) + "/" + std::to_string(n);
            benchmark::RegisterBenchmark(full.c_str(), BM_Bill, layout, k, n)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
