// SPDX-License-Identifier: MIT
// The lookups answered from the tables a load prepares against the literal
// scan of the indexes in iteration order, on a rule-file document and keys
// from the input (RuleFileInput.h) and keys near the stored ones. Any
// difference in the entry that answers aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "RuleFileInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzinput::RuleFileInput input = fuzzinput::SplitInput(data, size);
    CCatalogRulesManager manager;
    fuzzinput::Load(manager, input.document);
    for (const CString& key : fuzzinput::LookupKeys(manager, input.keys)) {
        const auto* one = manager.FindRuleOneEntry(key);
        const auto* two = manager.FindRuleTwoEntry(key);
        if (one != manager.FindRuleOneEntryLiteral(key) ||
            two != manager.FindRuleTwoEntryLiteral(key))
            std::abort();
        // The host's lookups hand out the items of those entries.
        if (manager.FindCatalogRuleOneItem(key) != (one ? one->Item() : nullptr) ||
            manager.FindCatalogRuleTwoItem(key) != (two ? two->Item() : nullptr))
            std::abort();
    }
    return 0;
}
