// CConvertRuleLibManager: the rule-library manager behind
// API_NewGsRuleManager. It lists a folder, creates one rules manager per
// recognised rule file, owns them all and hands out borrowed pointers.
//
// One thread at a time.
#ifndef QVZJQD2YS_LIBRARY_CCONVERT_RULELIB_MANAGER_H
#define QVZJQD2YS_LIBRARY_CCONVERT_RULELIB_MANAGER_H

#include "IGs2QdRuleLibManager.h"

class CConvertRuleLibManager : public QvBillGs2QdRuleLib::IGs2QdRuleLibManager {
  public:
    CConvertRuleLibManager() noexcept = default;
    ~CConvertRuleLibManager() override;

    bool LoadRuleLibs(CString folder) override;
    QvBillGs2QdRuleLib::IBaseRulesManager* GetRulesManager(int managerType) override;
    QvBillGs2QdRuleLib::IBaseRulesManager* GetRulesManagerByNames(
        int ruleType, CSimpleArray<CString> names) override;

    // The managers in list order (the order of the folder listing), for tools.
    int GetManagerCount() const noexcept { return m_managers.GetSize(); }
    QvBillGs2QdRuleLib::IBaseRulesManager* GetManagerAt(int index) const noexcept {
        return m_managers[index];
    }

  private:
    // Deletes every manager, front to back, and frees the list's storage.
    void ReleaseRulesManagers() noexcept;

    CSimpleArray<QvBillGs2QdRuleLib::IBaseRulesManager*> m_managers;  // owned, never null
};

// The category text that GetRulesManagerByNames looks up for the names xm
// and lx (project category, then discipline): the two back to back, each up
// to its first NUL.
CString CategoryTextOfNames(const CString& xm, const CString& lx);

// Whether the base name of the file at path contains "项目划分", which
// makes it a rule file this library handles.
bool NamesProjectDivisionRules(const CString& path);

// A new, unopened rules manager for the file at path, or null when the file
// is no kind of rule file this library handles (NamesProjectDivisionRules)
// or the manager cannot be allocated.
QvBillGs2QdRuleLib::IBaseRulesManager* CreateRulesManager(CString path);

#endif  // QVZJQD2YS_LIBRARY_CCONVERT_RULELIB_MANAGER_H
