// Rule-file bytes in, with lookup keys after them (RuleFileInput.h): parsed,
// loaded into a catalog rules manager, walked, looked up with the input's
// keys and keys near the stored ones, loaded a second time over the first
// load, and destroyed. Any crash, leak or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>

#include "RuleFileInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzinput::RuleFileInput input = fuzzinput::SplitInput(data, size);
    CCatalogRulesManager manager;
    fuzzinput::Load(manager, input.document);
    for (const CString& key : fuzzinput::LookupKeys(manager, input.keys)) {
        manager.FindCatalogRuleOneItem(key);
        manager.FindCatalogRuleTwoItem(key);
    }
    fuzzinput::Load(manager, input.document);
    for (const CString& key : input.keys)
        manager.FindCatalogRuleTwoItem(key);
    return 0;
}
