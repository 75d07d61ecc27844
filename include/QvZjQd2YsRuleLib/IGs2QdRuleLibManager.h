// SPDX-License-Identifier: MIT
// IGs2QdRuleLibManager: the rule-library manager, the library's front door.
//
// Created by API_NewGsRuleManager; the host owns it and destroys it with
// delete through the virtual destructor. It owns every rules manager it hands
// out. LoadRuleLibs and destruction run alone; between loads the selections
// and everything on the managers they hand out may be called from many
// threads at once (see QvZjQd2YsRuleLib.h).
//
// The host calls the virtual operations by position: never insert, reorder
// or remove one.
#ifndef QVZJQD2YS_IGS2QD_RULELIB_MANAGER_H
#define QVZJQD2YS_IGS2QD_RULELIB_MANAGER_H

#include "ClassLibTypes.h"
#include "IBaseRulesManager.h"
#include "QvZjQd2YsRuleLibExport.h"

namespace QvBillGs2QdRuleLib {

class IGs2QdRuleLibManager {
  public:
    IGs2QdRuleLibManager() = default;
    IGs2QdRuleLibManager(const IGs2QdRuleLibManager&) = delete;
    IGs2QdRuleLibManager& operator=(const IGs2QdRuleLibManager&) = delete;

    // Slot 0: deletes every rules manager handed out.
    virtual ~IGs2QdRuleLibManager() = default;

    // Slot 1: loads every rule file of folder (extension ".qvgzk5", base name
    // containing "项目划分"), in the order of the listing (sorted by name).
    // Returns false, changing nothing, when the folder does not exist or
    // cannot be listed. Otherwise deletes every rules manager of the earlier
    // load, loads the folder's rule files and returns true, even when none
    // was found. Raises std::bad_alloc when memory runs out; the managers
    // loaded before then stay.
    virtual bool LoadRuleLibs(CString folder) = 0;

    // Slot 2: the first loaded manager whose type (GsRuleManger) equals
    // managerType, or null. Borrowed.
    virtual IBaseRulesManager* GetRulesManager(int managerType) = 0;

    // Slot 3: with ruleType 1 (GsRuleType "项目划分"), the manager of the
    // category names[0] followed by names[1] (for example "变电站工程" and
    // "建筑"), or null when fewer than two names are given. A pair that names
    // no category selects as type 0. Any other ruleType gives
    // GetRulesManager(0) whatever the names. Borrowed.
    virtual IBaseRulesManager* GetRulesManagerByNames(int ruleType,
                                                      CSimpleArray<CString> names) = 0;
};

// Creates a rule-library manager with nothing loaded; null when it cannot be
// allocated. The caller owns it and deletes it.
QVRULELIB_API IGs2QdRuleLibManager* QVRULELIB_CALL API_NewGsRuleManager();

}  // namespace QvBillGs2QdRuleLib

#endif  // QVZJQD2YS_IGS2QD_RULELIB_MANAGER_H
