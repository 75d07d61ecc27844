// SPDX-License-Identifier: MIT
// CConvertRuleLibManager: the rule-library manager behind
// API_NewGsRuleManager. It lists a folder, creates one rules manager per
// recognised rule file, owns them all and hands out borrowed pointers.
//
// One thread at a time.
#ifndef QVZJQD2YS_LIBRARY_CCONVERT_RULELIB_MANAGER_H
#define QVZJQD2YS_LIBRARY_CCONVERT_RULELIB_MANAGER_H

#include "QvZjQd2YsRuleLib/IGs2QdRuleLibManager.h"

class LoadObserver;
namespace vantor::access {
class IRandomReadStream;
}

class CConvertRuleLibManager : public QvBillGs2QdRuleLib::IGs2QdRuleLibManager {
  public:
    CConvertRuleLibManager() noexcept = default;
    ~CConvertRuleLibManager() override;

    bool LoadRuleLibs(CString folder) override;
    QvBillGs2QdRuleLib::IBaseRulesManager* GetRulesManager(int managerType) override;
    QvBillGs2QdRuleLib::IBaseRulesManager* GetRulesManagerByNames(
        int ruleType, CSimpleArray<CString> names) override;

    // Loads the file at path as LoadRuleLibs loads each file its folder
    // lists, after the managers already held: the manager made for it, or
    // null when the file is not taken (IsRuleFileName,
    // NamesProjectDivisionRules). With content, its bytes are read as the
    // file's and the file itself is not opened. Raises std::bad_alloc as
    // LoadRuleLibs.
    QvBillGs2QdRuleLib::IBaseRulesManager* LoadRuleFile(
        const CString& path, vantor::access::IRandomReadStream* content = nullptr);

    // Tells observer (null: nobody, as for every host) what the following
    // loads decide, and hands it to the rules managers they make. The
    // observer must outlive those loads.
    void SetLoadObserver(LoadObserver* observer) noexcept { m_observer = observer; }

    // The managers in list order (the order of the folder listing), for tools.
    int GetManagerCount() const noexcept { return m_managers.GetSize(); }
    QvBillGs2QdRuleLib::IBaseRulesManager* GetManagerAt(int index) const noexcept {
        return m_managers[index];
    }

  private:
    // Deletes every manager, front to back, and frees the list's storage.
    void ReleaseRulesManagers() noexcept;
    LoadObserver* Observer() const noexcept;

    CSimpleArray<QvBillGs2QdRuleLib::IBaseRulesManager*> m_managers;  // owned, never null
    LoadObserver* m_observer = nullptr;                               // borrowed
};

// Whether the name of the file at path ends in the rule-file extension,
// ".qvgzk5" (RuleFileExtension), case included: the folder load looks at no
// other file.
bool IsRuleFileName(const CString& path);
const wchar_t* RuleFileExtension() noexcept;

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
