// SPDX-License-Identifier: MIT
#include "inspect/DiffSide.h"

#include <algorithm>

#include "framework/Vantor.h"

using QvBillGs2QdRuleLib::IBaseRulesManager;

namespace inspect {

bool DiffSide::Load(const CString& path) {
    if (vantor::commkit::CFileToolkit::FileExist(path)) {
        m_file = std::make_unique<CCatalogRulesManager>();
        m_file->OpenRuleFile(path);
        return true;
    }
    m_folder.emplace();
    return m_folder->Load(path);
}

std::vector<IBaseRulesManager*> DiffSide::Managers() {
    if (m_file)
        return {m_file.get()};
    std::vector<IBaseRulesManager*> managers;
    for (int i = 0; m_folder && i < m_folder->ManagerCount(); ++i)
        managers.push_back(m_folder->ManagerAt(i));
    return managers;
}

std::vector<int> DiffSide::Types() {
    std::vector<int> types;
    for (IBaseRulesManager* manager : Managers()) {
        if (manager->GetManagerType() != 0)
            types.push_back(manager->GetManagerType());
    }
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    return types;
}

const CCatalogRulesManager* DiffSide::Selected(int type) {
    if (m_file)
        return m_file->GetManagerType() == type ? m_file.get() : nullptr;
    return m_folder ? AsCatalog(m_folder->Manager().GetRulesManager(type)) : nullptr;
}

std::vector<CString> DiffSide::UnknownCategory() {
    std::vector<CString> paths;
    for (IBaseRulesManager* manager : Managers()) {
        const CCatalogRulesManager* catalog = AsCatalog(manager);
        if (manager->GetManagerType() == 0 && catalog)
            paths.push_back(catalog->GetFilePath());
    }
    return paths;
}

}  // namespace inspect
