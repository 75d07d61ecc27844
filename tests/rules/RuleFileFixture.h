// SPDX-License-Identifier: MIT
// Rule files written into a fresh folder, loaded by a catalog rules
// manager, and the entries of its indexes in scan order.
#ifndef QVZJQD2YS_TESTS_RULE_FILE_FIXTURE_H
#define QVZJQD2YS_TESTS_RULE_FILE_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classlib/Utf8.h"
#include "rules/CCatalogRulesManager.h"
#include "support/RuleDocument.h"
#include "support/TempDir.h"

namespace qvtest {

// One stored key and the item's values, in the order a lookup scans them.
struct EntryView {
    std::string key;
    std::string ysparent;
    std::string yschild;
    std::string qdbm;
};

template <class Index, class Describe>
std::vector<EntryView> EntriesOf(const Index& index, Describe describe) {
    std::vector<EntryView> entries;
    for (auto* e = index.FirstEntry(); e; e = index.NextEntry(e)) {
        EntryView view = describe(e->Item());
        view.key = classlib::ToUtf8(e->Key());
        entries.push_back(view);
    }
    return entries;
}

inline std::vector<EntryView> RuleOneEntries(const CCatalogRulesManager& m) {
    return EntriesOf(m.RuleOneEntries(), [](QvBillGs2QdRuleLib::ICatalogRuleOneItem* item) {
        const auto names = item->GetYsNamePair();
        return EntryView{"", classlib::ToUtf8(names.parent), classlib::ToUtf8(names.child),
                         classlib::ToUtf8(item->GetQdCode())};
    });
}

inline std::vector<EntryView> RuleTwoEntries(const CCatalogRulesManager& m) {
    return EntriesOf(m.RuleTwoEntries(), [](QvBillGs2QdRuleLib::ICatalogRuleTwoItem* item) {
        const auto names = item->GetYsNamePair();
        return EntryView{"", classlib::ToUtf8(names.parent), classlib::ToUtf8(names.child),
                         classlib::ToUtf8(item->GetQdCode())};
    });
}

inline std::vector<std::string> KeysOf(const std::vector<EntryView>& entries) {
    std::vector<std::string> keys;
    for (const EntryView& e : entries)
        keys.push_back(e.key);
    return keys;
}

// The manager's type and both indexes in scan order, one entry a line.
inline std::string Describe(CCatalogRulesManager& m) {
    std::string text = "type " + std::to_string(m.GetManagerType()) + "\n";
    const auto add = [&text](const char* index, const std::vector<EntryView>& entries) {
        for (const EntryView& e : entries)
            text += std::string(index) + " " + e.key + " = " + e.ysparent + " / " + e.yschild +
                    " / " + e.qdbm + "\n";
    };
    add("one", RuleOneEntries(m));
    add("two", RuleTwoEntries(m));
    return text;
}

// The lookups answer as the literal scan of what the indexes hold (no
// prepared data outlives the entries it describes), for every stored key,
// each with a segment added and with "other" after its first segment.
inline void ExpectLookupsAsLiteral(const CCatalogRulesManager& m) {
    std::vector<CString> keys = {CString(), CString(L"other"), CString(L"x;other")};
    const auto addKeys = [&keys](const auto& index) {
        for (auto* e = index.FirstEntry(); e; e = index.NextEntry(e)) {
            const CString& key = e->Key();
            keys.push_back(key);
            keys.push_back(key + L";x");
            const int first = key.Find(L';');
            keys.push_back(first < 0 ? CString(L"other") : key.Left(first + 1) + L"other");
        }
    };
    addKeys(m.RuleOneEntries());
    addKeys(m.RuleTwoEntries());
    for (const CString& key : keys) {
        SCOPED_TRACE(classlib::ToUtf8(key));
        EXPECT_EQ(m.FindRuleOneEntry(key), m.FindRuleOneEntryLiteral(key));
        EXPECT_EQ(m.FindRuleTwoEntry(key), m.FindRuleTwoEntryLiteral(key));
    }
}

// A folder of rule files and managers loaded from them.
class RuleFileFixture {
  public:
    CString Write(const std::string& name, const std::string& xml) {
        return m_dir.Write(name, xml);
    }

    std::unique_ptr<CCatalogRulesManager> Load(const std::string& xml) {
        auto manager = std::make_unique<CCatalogRulesManager>();
        Reload(*manager, xml);
        return manager;
    }
    bool Reload(CCatalogRulesManager& manager, const std::string& xml) {
        return manager.OpenRuleFile(Write("rules" + std::to_string(m_files++) + ".qvgzk5", xml));
    }
    const TempDir& Dir() const noexcept { return m_dir; }

  private:
    TempDir m_dir;
    int m_files = 0;
};

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_RULE_FILE_FIXTURE_H
