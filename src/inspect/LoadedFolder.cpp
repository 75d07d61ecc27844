#include "inspect/LoadedFolder.h"

#include <new>
#include <vector>

#include "framework/Vantor.h"
#include "library/CConvertRuleLibManager.h"

using QvBillGs2QdRuleLib::IBaseRulesManager;

namespace inspect {

namespace {

// The factory makes a CConvertRuleLibManager; its list is what the tool shows.
const CConvertRuleLibManager& Listing(const QvBillGs2QdRuleLib::IGs2QdRuleLibManager& manager) {
    return dynamic_cast<const CConvertRuleLibManager&>(manager);
}

// The tool ends when its command does, and the operating system takes the
// process's memory back at once; releasing every item, key and entry of a
// large folder one by one would add a third to the command's time. So each
// manager is left, still reachable, in a list that is never freed. Its room
// is taken when the folder is made, so that leaving it cannot fail.
std::vector<QvBillGs2QdRuleLib::IGs2QdRuleLibManager*>& LeftToTheSystem() {
    static auto* const managers = new std::vector<QvBillGs2QdRuleLib::IGs2QdRuleLibManager*>();
    return *managers;
}

}  // namespace

LoadedFolder::LoadedFolder() : m_manager(QvBillGs2QdRuleLib::API_NewGsRuleManager()) {
    if (!m_manager)
        throw std::bad_alloc();
    LeftToTheSystem().reserve(LeftToTheSystem().size() + 1);
}

LoadedFolder::~LoadedFolder() {
    LeftToTheSystem().push_back(m_manager.release());
}

bool LoadedFolder::Load(const CString& folder) {
    return m_manager->LoadRuleLibs(folder);
}

void ReleaseLeftFolders() noexcept {
    for (QvBillGs2QdRuleLib::IGs2QdRuleLibManager* manager : LeftToTheSystem())
        delete manager;
    LeftToTheSystem().clear();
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

}  // namespace inspect
