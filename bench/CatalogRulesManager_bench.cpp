// Loading a rule file and looking items up, each beside a baseline measured
// in the same run. Read the results as ratios of the pairs:
// - BM_LoadRuleFile / BM_ParseRuleFile: the whole OpenRuleFile of a rule-one
//   file with n items against reading and parsing the same file alone, so
//   the ratio is what filing the items adds to the framework's parse;
// - BM_FindRuleOne / BM_ScanKeysExactly: a lookup whose answer is the last
//   entry in scan order (every entry is split and matched) against a plain
//   scan of the same keys for an equal text, so the ratio is the price of
//   segment-wise fuzzy matching per entry.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "framework/Vantor.h"
#include "platform/classlib/Utf8.h"
#include "rules/CCatalogRulesManager.h"

namespace {

namespace fs = std::filesystem;

std::string Code(std::size_t i) {
    std::string code = std::to_string(i);
    return "BT" + std::string(code.size() < 7 ? 7 - code.size() : 0, '0') + code;
}

// Rule-one files of n items, written once per size and removed at exit.
class RuleFiles {
  public:
    ~RuleFiles() {
        std::error_code ignored;
        for (const auto& file : m_files)
            fs::remove(file.second, ignored);
    }
    const fs::path& Get(std::size_t n) {
        fs::path& path = m_files[n];
        if (path.empty())
            path = Write(n);
        return path;
    }

  private:
    static fs::path Write(std::size_t n) {
        const fs::path path =
            fs::temp_directory_path() / ("qvrulelib-bench-" + std::to_string(n) + ".qvgzk5");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<rulelib xm=\"变电站工程\" lx=\"建筑\">\n";
        for (std::size_t i = 0; i < n; ++i) {
            out << "  <item ysparent=\"主要生产建筑\" yschild=\"主控通信楼\" multichild=\"0\">"
                   "<qd qdparent=\"主控通信楼\" qdchild=\"土石方工程\" qdbm=\""
                << Code(i) << "\"/></item>\n";
        }
        out << "</rulelib>\n";
        return path;
    }

    std::map<std::size_t, fs::path> m_files;
};

const fs::path& RuleFile(std::size_t n) {
    static RuleFiles files;
    return files.Get(n);
}

CString PathText(const fs::path& p) {
    return classlib::FromUtf8(p.string());
}

void BM_ParseRuleFile(benchmark::State& state) {
    const CString path = PathText(RuleFile(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        vantor::access::CFileDataReadStream stream;
        stream.OpenFile(path);
        vantor::access::CXmdxDocumentReader document(&stream);
        benchmark::DoNotOptimize(document.readElement(document.rootNode()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadRuleFile(benchmark::State& state) {
    const CString path = PathText(RuleFile(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        CCatalogRulesManager manager;
        benchmark::DoNotOptimize(manager.OpenRuleFile(path));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The key of the last entry a lookup meets, so that every entry is examined.
CString LastKeyInScanOrder(const CCatalogRulesManager& manager) {
    const auto& index = manager.RuleOneEntries();
    const CCatalogRulesManager::RuleOneIndex::Entry* last = nullptr;
    for (auto* e = index.FirstEntry(); e; e = index.NextEntry(e))
        last = e;
    return last->Key();
}

void BM_FindRuleOne(benchmark::State& state) {
    CCatalogRulesManager manager;
    manager.OpenRuleFile(PathText(RuleFile(static_cast<std::size_t>(state.range(0)))));
    const CString key = LastKeyInScanOrder(manager);
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.FindCatalogRuleOneItem(key));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ScanKeysExactly(benchmark::State& state) {
    CCatalogRulesManager manager;
    manager.OpenRuleFile(PathText(RuleFile(static_cast<std::size_t>(state.range(0)))));
    std::vector<std::wstring> keys;
    const auto& index = manager.RuleOneEntries();
    for (auto* e = index.FirstEntry(); e; e = index.NextEntry(e))
        keys.emplace_back(e->Key());
    const std::wstring key = keys.back();
    for (auto _ : state) {
        std::size_t found = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key)
                found = i;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_ParseRuleFile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRuleFile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanKeysExactly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindRuleOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
