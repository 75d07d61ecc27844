// SPDX-License-Identifier: MIT
// IBaseRulesManager: one loaded rule-library file, as the host sees it.
//
// Handed out, borrowed, by IGs2QdRuleLibManager; the rule-library manager
// owns it. The pointer stays valid until that manager's next LoadRuleLibs
// that finds its folder, or until that manager is destroyed.
//
// The host calls the virtual operations by position: never insert, reorder
// or remove one. OpenRuleFile runs alone; between loads GetManagerType,
// GetRuleType and both lookups may be called from many threads at once (see
// QvZjQd2YsRuleLib.h).
#ifndef QVZJQD2YS_IBASE_RULES_MANAGER_H
#define QVZJQD2YS_IBASE_RULES_MANAGER_H

#include "ClassLibTypes.h"
#include "RuleItems.h"
#include "XmdxStorage.h"

namespace QvBillGs2QdRuleLib {

class IBaseRulesManager : public vantor::access::IXmdxStorage {
  public:
    // Slot 0. Slots 1 and 2 (LoadXmdx, SaveXmdx) come from IXmdxStorage.
    ~IBaseRulesManager() override = default;

    // Slot 3: opens and loads the rule file at path. True if the file could
    // be opened, whatever it held; false if no file is there or it cannot be
    // opened.
    virtual bool OpenRuleFile(CString path) = 0;

    // Slot 4: the GsRuleManger value of the loaded file; 0 when no file of a
    // known category has been loaded.
    virtual int GetManagerType() = 0;

    // Slot 5: the GsRuleType value of the manager; 1 ("项目划分").
    virtual int GetRuleType() = 0;

    // Slot 6: the rule-one item for key, segments separated by ';' (bill-side
    // parent name, child name, bill code), or null. Borrowed.
    virtual ICatalogRuleOneItem* FindCatalogRuleOneItem(const CString& key) {
        (void)key;
        return nullptr;
    }

    // Slot 7: the rule-two item for key (budget-side parent name ';' bill
    // code), or null. Borrowed.
    virtual ICatalogRuleTwoItem* FindCatalogRuleTwoItem(const CString& key) {
        (void)key;
        return nullptr;
    }
};

}  // namespace QvBillGs2QdRuleLib

#endif  // QVZJQD2YS_IBASE_RULES_MANAGER_H
