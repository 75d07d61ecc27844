// SPDX-License-Identifier: MIT
#include "library/CConvertRuleLibManager.h"

#include <memory>
#include <new>

#include <vector>

#include "QvZjQd2YsRuleLib/GsEnums.h"
#include "framework/Vantor.h"
#include "load/LoadObserver.h"
#include "rules/CCatalogRulesManager.h"

using QvBillGs2QdRuleLib::IBaseRulesManager;
using vantor::commkit::CFileToolkit;
using vantor::commkit::DataConvert;

namespace {

constexpr const wchar_t* kRuleFileExtension = L".qvgzk5";

}  // namespace

bool IsRuleFileName(const CString& path) {
    return DataConvert::StringEqual(CFileToolkit::GetFileExtendName(path), kRuleFileExtension);
}

const wchar_t* RuleFileExtension() noexcept {
    return kRuleFileExtension;
}

bool NamesProjectDivisionRules(const CString& path) {
    const CString baseName = CFileToolkit::GetFileBaseName(path);
    const wchar_t* projectDivision =
        QvBillGs2QdRuleLib::GsRuleTypeEnumToText(QvBillGs2QdRuleLib::GsRuleType_ProjectDivision);
    return baseName.Find(projectDivision) >= 0;
}

IBaseRulesManager* CreateRulesManager(CString path) {
    if (!NamesProjectDivisionRules(path))
        return nullptr;
    return new (std::nothrow) CCatalogRulesManager();
}

CConvertRuleLibManager::~CConvertRuleLibManager() {
    ReleaseRulesManagers();
}

LoadObserver* CConvertRuleLibManager::Observer() const noexcept {
    return kLoadHooks ? m_observer : nullptr;
}

void CConvertRuleLibManager::ReleaseRulesManagers() noexcept {
    for (int i = 0; i < m_managers.GetSize(); ++i)
        delete m_managers[i];
    m_managers.RemoveAll();
}

bool CConvertRuleLibManager::LoadRuleLibs(CString folder) {
    if (!CFileToolkit::DirectoryExist(folder))
        return false;
    LoadObserver* const observer = Observer();
    CSimpleArray<CString> entries;
    std::vector<vantor::os::LeftOutEntry> leftOut;
    // A folder that exists but cannot be listed is treated like a missing
    // one: reporting success with an empty list would drop the earlier load.
    const bool listed = observer ? CFileToolkit::ReadDirectory(folder, entries, true, leftOut)
                                 : CFileToolkit::ReadDirectory(folder, entries, true);
    if (!listed)
        return false;

    // Every earlier manager goes before any new file is looked at.
    ReleaseRulesManagers();
    for (const vantor::os::LeftOutEntry& entry : leftOut)
        observer->EntryLeftOut(entry.name, entry.kind);
    for (int i = 0; i < entries.GetSize(); ++i)
        LoadRuleFile(entries[i]);
    return true;
}

IBaseRulesManager* CConvertRuleLibManager::LoadRuleFile(
    const CString& path, vantor::access::IRandomReadStream* content) {
    LoadObserver* const observer = Observer();
    if (!IsRuleFileName(path)) {
        if (observer)
            observer->FileSkipped(path, LoadObserver::Skip::Extension);
        return nullptr;
    }
    // Held until the list owns it, so an exception while loading or
    // appending cannot leak it.
    std::unique_ptr<IBaseRulesManager> manager(CreateRulesManager(path));
    if (!manager) {
        // For a file named as rules, null means its manager could not be
        // allocated. Going on would report the load whole without it,
        // as if the folder had no such file.
        if (NamesProjectDivisionRules(path))
            throw std::bad_alloc();
        if (observer)
            observer->FileSkipped(path, LoadObserver::Skip::Name);
        return nullptr;
    }
    auto* base = dynamic_cast<CBaseRulesManager*>(manager.get());
    if (observer) {
        observer->FileTaken(path, manager.get());
        if (base)
            base->SetLoadObserver(observer);
    }
    if (content && base) {
        base->LoadRuleStream(path, *content);
    } else {
        manager->OpenRuleFile(path);  // a file that fails to open is listed all the same
    }
    if (!m_managers.Add(manager.get()))
        throw std::bad_alloc();
    return manager.release();
}

IBaseRulesManager* CConvertRuleLibManager::GetRulesManager(int managerType) {
    for (int i = 0; i < m_managers.GetSize(); ++i) {
        if (m_managers[i]->GetManagerType() == managerType)
            return m_managers[i];
    }
    return nullptr;
}

IBaseRulesManager* CConvertRuleLibManager::GetRulesManagerByNames(int ruleType,
                                                                  CSimpleArray<CString> names) {
    if (ruleType != QvBillGs2QdRuleLib::GsRuleType_ProjectDivision)
        return GetRulesManager(0);
    if (names.GetSize() <= 1)
        return nullptr;
    // Later names are ignored, and a pair that names no category selects
    // type 0.
    return GetRulesManager(QvBillGs2QdRuleLib::TextToGsRuleMangerEnum(
        CategoryTextOfNames(names[0], names[1]), QvBillGs2QdRuleLib::GsRuleManger_None));
}

CString CategoryTextOfNames(const CString& xm, const CString& lx) {
    // Each name ends at its first NUL: a NUL kept inside the joined text
    // would end it there and lose the second name.
    return CString(xm.GetString()) + lx.GetString();
}
