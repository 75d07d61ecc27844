#include "LoadedFolder.h"

#include <new>

#include "library/CConvertRuleLibManager.h"
#include "platform/vantor/CFileToolkit.h"

using QvBillGs2QdRuleLib::IBaseRulesManager;

namespace rulelib {

namespace {

// The factory makes a CConvertRuleLibManager; its list is what the tool shows.
const CConvertRuleLibManager& Listing(const QvBillGs2QdRuleLib::IGs2QdRuleLibManager& manager) {
    return dynamic_cast<const CConvertRuleLibManager&>(manager);
}

}  // namespace

LoadedFolder::LoadedFolder() : m_manager(QvBillGs2QdRuleLib::API_NewGsRuleManager()) {
    if (!m_manager)
        throw std::bad_alloc();
}

bool LoadedFolder::Load(const CString& folder) {
    return m_manager->LoadRuleLibs(folder);
}

int LoadedFolder::ManagerCount() const noexcept {
    return Listing(*m_manager).GetManagerCount();
}

IBaseRulesManager* LoadedFolder::ManagerAt(int index) const noexcept {
    return Listing(*m_manager).GetManagerAt(index);
}

CString FileNameOf(const CString& path) {
    using vantor::commkit::CFileToolkit;
    return CFileToolkit::GetFileBaseName(path) + CFileToolkit::GetFileExtendName(path);
}

const CCatalogRulesManager* AsCatalog(const IBaseRulesManager* manager) {
    return dynamic_cast<const CCatalogRulesManager*>(manager);
}

}  // namespace rulelib
