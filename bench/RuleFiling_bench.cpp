// SPDX-License-Identifier: MIT
// Filing and releasing the items of a rule file, each beside a baseline
// measured in the same run. Read the results as ratios of the pairs:
// - BM_DestroyLoaded/n and BM_ClearLoaded/n against BM_LoadRuleOne/n: the
//   teardown of a loaded manager (destruction, or ClearRules) as a share of
//   the load that filled it;
// - BM_LoadSharedHash against BM_LoadOrdinaryKeys: a load whose keys all
//   have one hash value (so they share one bin at every bin count) against
//   one of as many keys of the same length with ordinary hashes; the ratio
//   stays near 1 while the duplicate-key check does not walk the long bin;
// - BM_LoadOneKey/n against BM_LoadRuleOne/n: every item filed under one
//   key, replacing its predecessor, against distinct keys;
// - BM_FileThroughFiler/n against BM_FileFindRemoveInsert/n: filing n keys
//   of rule-one shape into an index through RuleItemFiler, against the
//   FindEntry, RemoveAndDeleteEntry, InsertEntry sequence it replaces; the
//   parse is left out, so this ratio isolates the filing.
//
// The files are rule-one files with Chinese names of 4 to 12 characters
// drawn from small pools (many items share a parent name) and bill codes in
// random order: sequential codes would put the bins in allocation order and
// hide the cache misses that real files show.
//
// Every load after the first follows the teardown of the one before, as a
// host's reload does. Whatever that teardown let the heap give back to the
// system, the load takes again page by page, so the load figures depend on
// the allocator's trimming (with glibc, MALLOC_TRIM_THRESHOLD_).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "index/RuleItemFiler.h"
#include "index/RuleItemMap.h"
#include "platform/classlib/Utf8.h"
#include "rules/CCatalogRulesManager.h"
#include "support/TempDir.h"

namespace {

enum class Shape { kRandomCodes, kSharedHash, kOrdinaryKeys, kOneKey };

void AppendUtf8(std::string& out, std::uint32_t cp) {
    // Only BMP characters above U+07FF are generated.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

class Generator {
  public:
    std::string Name(unsigned minChars, unsigned maxChars) {
        std::string name;
        const unsigned n = minChars + Next(maxChars - minChars + 1);
        for (unsigned i = 0; i < n; ++i)
            AppendUtf8(name, 0x4E00 + Next(2000));
        return name;
    }
    unsigned Next(unsigned bound) { return static_cast<unsigned>(m_engine() % bound); }
    std::mt19937& Engine() { return m_engine; }

  private:
    std::mt19937 m_engine{20261224u};
};

// Two-unit blocks (c1, c2) and (c1 + 1, c2 - 33) add the same to h * 33^2,
// so any string of k such blocks hashes like every other one: 2^k keys with
// one hash value.
std::string SharedHashParent(std::size_t i, unsigned blocks) {
    std::string parent;
    for (unsigned b = 0; b < blocks; ++b) {
        const bool second = (i >> b) & 1u;
        AppendUtf8(parent, second ? 0x4E11 : 0x4E10);
        AppendUtf8(parent, second ? 0x4E3F : 0x4E60);
    }
    return parent;
}

unsigned BlocksFor(std::size_t n) {
    unsigned blocks = 0;
    while ((std::size_t{1} << blocks) < n)
        ++blocks;
    return blocks;
}

void WriteItems(std::ofstream& out, Shape shape, std::size_t n) {
    Generator gen;
    std::vector<std::string> parents, children, ysparents, yschildren;
    for (std::size_t i = 0; i < n / 200 + 10; ++i)
        parents.push_back(gen.Name(4, 12));
    for (std::size_t i = 0; i < n / 50 + 20; ++i)
        children.push_back(gen.Name(4, 12));
    for (std::size_t i = 0; i < 50; ++i)
        ysparents.push_back(gen.Name(4, 12));
    for (std::size_t i = 0; i < 500; ++i)
        yschildren.push_back(gen.Name(4, 12));
    std::vector<std::size_t> codes(n);
    for (std::size_t i = 0; i < n; ++i)
        codes[i] = i;
    std::shuffle(codes.begin(), codes.end(), gen.Engine());

    const unsigned blocks = BlocksFor(n);
    char code[32];
    for (std::size_t i = 0; i < n; ++i) {
        std::string qdparent = parents[gen.Next(static_cast<unsigned>(parents.size()))];
        std::string qdchild = children[gen.Next(static_cast<unsigned>(children.size()))];
        std::snprintf(code, sizeof code, "BT%02u%02u%02u%s", unsigned(11 + codes[i] % 89),
                      unsigned(codes[i] / 89 % 100), unsigned(codes[i] / 8900 % 100),
                      codes[i] < 890000 ? "" : std::to_string(codes[i] / 890000).c_str());
        if (shape == Shape::kSharedHash) {
            qdparent = SharedHashParent(i, blocks);
        } else if (shape == Shape::kOrdinaryKeys) {
            qdparent = gen.Name(2 * blocks, 2 * blocks);
        }
        if (shape != Shape::kRandomCodes) {
            qdchild = "土石方工程";
            std::snprintf(code, sizeof code, "BT110101");
        }
        if (shape == Shape::kOneKey)
            qdparent = "主控通信楼";
        out << "  <item ysparent=\"" << ysparents[i % ysparents.size()] << "\" yschild=\""
            << yschildren[gen.Next(500)] << "\" multichild=\"" << gen.Next(2)
            << "\"><qd qdparent=\"" << qdparent << "\" qdchild=\"" << qdchild << "\" qdbm=\""
            << code << "\"/></item>\n";
    }
}

// Each shape and size is written once, into a folder removed at exit.
CString RuleFile(Shape shape, std::int64_t n) {
    static const qvtest::TempDir folder;
    static std::map<std::pair<Shape, std::int64_t>, CString> files;
    CString& path = files[{shape, n}];
    if (path.IsEmpty()) {
        const std::string name =
            std::to_string(static_cast<int>(shape)) + "-" + std::to_string(n) + ".qvgzk5";
        std::ofstream out(folder.Path() / name, std::ios::binary | std::ios::trunc);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<rulelib xm=\"变电站工程\" lx=\"建筑\">\n";
        WriteItems(out, shape, static_cast<std::size_t>(n));
        out << "</rulelib>\n";
        path = folder.Text(name);
    }
    return path;
}

// The load alone: destruction of the loaded manager is left out of the time.
void LoadShape(benchmark::State& state, Shape shape) {
    const CString path = RuleFile(shape, state.range(0));
    for (auto _ : state) {
        auto manager = std::make_unique<CCatalogRulesManager>();
        benchmark::DoNotOptimize(manager->OpenRuleFile(path));
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadRuleOne(benchmark::State& state) {
    LoadShape(state, Shape::kRandomCodes);
}
void BM_LoadSharedHash(benchmark::State& state) {
    LoadShape(state, Shape::kSharedHash);
}
void BM_LoadOrdinaryKeys(benchmark::State& state) {
    LoadShape(state, Shape::kOrdinaryKeys);
}
void BM_LoadOneKey(benchmark::State& state) {
    LoadShape(state, Shape::kOneKey);
}

void BM_DestroyLoaded(benchmark::State& state) {
    const CString path = RuleFile(Shape::kRandomCodes, state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = std::make_unique<CCatalogRulesManager>();
        manager->OpenRuleFile(path);
        state.ResumeTiming();
        manager.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ClearLoaded(benchmark::State& state) {
    const CString path = RuleFile(Shape::kRandomCodes, state.range(0));
    CCatalogRulesManager manager;
    for (auto _ : state) {
        state.PauseTiming();
        manager.OpenRuleFile(path);
        state.ResumeTiming();
        manager.ClearRules();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct Item {
    virtual ~Item() = default;
    int value = 0;
};
using ItemIndex = RuleItemMap<Item*>;

// n keys parent;child;code with the file generator's names and random codes.
const std::vector<CString>& FilingKeys(std::int64_t n) {
    static std::map<std::int64_t, std::vector<CString>> sets;
    std::vector<CString>& keys = sets[n];
    if (keys.empty()) {
        Generator gen;
        std::vector<CString> names;
        for (std::int64_t i = 0; i < n / 100 + 20; ++i)
            names.push_back(classlib::FromUtf8(gen.Name(4, 12)));
        for (std::int64_t i = 0; i < n; ++i) {
            CString key = names[gen.Next(static_cast<unsigned>(names.size()))];
            key += L';';
            key += names[gen.Next(static_cast<unsigned>(names.size()))];
            key += classlib::FromUtf8(";BT" + std::to_string(gen.Engine()() % 10000000u));
            keys.push_back(key);
        }
    }
    return keys;
}

void BM_FileFindRemoveInsert(benchmark::State& state) {
    const std::vector<CString>& keys = FilingKeys(state.range(0));
    for (auto _ : state) {
        ItemIndex index;
        for (const CString& key : keys) {
            // A fresh text per key, as the loader forms one per item.
            const CString text(key.GetString(), key.GetLength());
            if (index.FindEntry(text).entry)
                index.RemoveAndDeleteEntry(text);
            index.InsertEntry(text, new Item);
        }
        state.PauseTiming();
        index.DeleteAllEntries();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FileThroughFiler(benchmark::State& state) {
    const std::vector<CString>& keys = FilingKeys(state.range(0));
    for (auto _ : state) {
        ItemIndex index;
        {
            RuleItemFiler<ItemIndex> filer(index);
            for (const CString& key : keys)
                filer.Store(key.GetString(), key.GetLength(), std::make_unique<Item>());
        }
        state.PauseTiming();
        index.DeleteAllEntries();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_FileFindRemoveInsert)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileThroughFiler)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRuleOne)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyLoaded)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearLoaded)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOrdinaryKeys)->Arg(1024)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSharedHash)->Arg(1024)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOneKey)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
