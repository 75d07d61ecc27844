// SPDX-License-Identifier: MIT
// A loaded rule library serves many threads at once: manager selection,
// both lookups and the item getters, all against the same objects, give
// every thread the answers a single thread gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "library/CConvertRuleLibManager.h"
#include "platform/classlib/Utf8.h"
#include "support/RuleDocument.h"
#include "support/TempDir.h"

using QvBillGs2QdRuleLib::IBaseRulesManager;
using QvBillGs2QdRuleLib::ICatalogRuleOneItem;
using QvBillGs2QdRuleLib::ICatalogRuleTwoItem;
using qvtest::RuleDocument;

namespace {

const char* const kNames[] = {"主变压器", "屋外配电装置", "电缆沟", "站区道路", "主控通信楼"};

// Different for each i below 100003, as 7919 and 100003 share no factor: i = 13 gives 102947 %
// 100003, so BT2944.
std::string Code(int i) {
    // Scattered codes, so the iteration order is nothing like file order.
    return "BT" + std::to_string((i * 7919) % 100003);
}

std::string RuleOneDocument(int items) {
    RuleDocument document = RuleDocument::RuleOne().Undeclared();
    for (int i = 0; i < items; ++i) {
        // Every 50th item stores a pattern in place of a plain code, such as BT50* for i = 50.
        const std::string code = i % 50 == 0 ? "BT" + std::to_string(i) + "*" : Code(i);
        document.RuleOneItem(kNames[i % 5], std::to_string(i),
                             {{kNames[i % 3], kNames[i % 4], code}});
    }
    return document.Utf8();
}

std::string RuleTwoDocument(int items) {
    RuleDocument document = RuleDocument::RuleTwo().Undeclared();
    for (int i = 0; i < items; ++i) {
        // Neighbours share a code: item 1 lists BT7919,BT15838 and item 2 starts with BT15838, but
        // under another name. Every 40th item holds a word in place of codes.
        const std::string codes = i % 40 == 0 ? "other" : Code(i) + "," + Code(i + 1);
        document.RuleTwoItem(kNames[i % 5], std::to_string(i), codes);
    }
    return document.Utf8();
}

// What one thread reads for a key: both answers, through their getters.
std::string Answer(CConvertRuleLibManager& library, const CString& key) {
    CSimpleArray<CString> names;
    names.Add(L"变电站工程");
    names.Add(L"建筑规则二");
    // Fetched again for each key, so that manager selection runs concurrently too and not just the
    // item lookups.
    IBaseRulesManager* ruleOne = library.GetRulesManager(1);
    IBaseRulesManager* ruleTwo = library.GetRulesManagerByNames(1, names);
    std::string answer;
    if (ICatalogRuleOneItem* item = ruleOne ? ruleOne->FindCatalogRuleOneItem(key) : nullptr)
        answer += classlib::ToUtf8(item->GetYsNamePair().child) + "/" +
                  classlib::ToUtf8(item->GetQdCode());
    // Added even when neither lookup finds an item, so an answer of length 1 means that nothing
    // was found.
    answer += "|";
    if (ICatalogRuleTwoItem* item = ruleTwo ? ruleTwo->FindCatalogRuleTwoItem(key) : nullptr)
        answer += classlib::ToUtf8(item->GetYsNamePair().child) + "/" +
                  classlib::ToUtf8(item->GetQdCode());
    return answer;
}

TEST(ConcurrentLookup, ManyThreadsGetTheAnswersOfOne) {
    qvtest::TempDir dir;
    dir.Write("变电站工程建筑项目划分.qvgzk5", RuleOneDocument(1500));
    dir.Write("变电站工程建筑规则二项目划分.qvgzk5", RuleTwoDocument(1500));
    CConvertRuleLibManager library;
    ASSERT_TRUE(library.LoadRuleLibs(dir.Text()));

    std::vector<CString> keys;
    for (int i = 0; i < 600; ++i) {
        keys.push_back(
            classlib::FromUtf8(std::string(kNames[i % 3]) + ";" + kNames[i % 4] + ";" + Code(i)));
        // Asks for the second code in item i's list of the rule two document.
        keys.push_back(classlib::FromUtf8(std::string(kNames[i % 5]) + ";" + Code(i + 1)));
        keys.push_back(
            classlib::FromUtf8(std::string(kNames[i % 5]) + ";nothing" + std::to_string(i)));
    }
    std::vector<std::string> expected;
    for (const CString& key : keys)
        expected.push_back(Answer(library, key));
    // Each of the three kinds of key has 600 entries, so one kind alone cannot pass this check,
    // and the threads compare more than empty answers.
    ASSERT_GT(std::count_if(expected.begin(), expected.end(),
                            [](const std::string& a) { return a.size() > 1; }),
              600);

    // hardware_concurrency may return 0; the limits then give 4 threads.
    const unsigned threads = std::max(4u, std::min(8u, std::thread::hardware_concurrency()));
    std::atomic<int> differing{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        // t is captured by value because the loop changes it while workers run. The locals held by
        // reference outlive the workers through the joins below.
        workers.emplace_back([&, t] {
            // Each thread starts elsewhere, so different keys meet at once.
            for (std::size_t n = 0; n < keys.size(); ++n) {
                // With 1800 keys and 4 threads, thread 1 starts at key 450 and wraps to key 0 at n
                // = 1350, so it still visits each key once.
                const std::size_t i = (n + t * keys.size() / threads) % keys.size();
                if (Answer(library, keys[i]) != expected[i])
                    ++differing;
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(differing.load(), 0);
}

}  // namespace
