// SPDX-License-Identifier: MIT
#include "inspect/LoadedFolder.h"

#include <memory>
#include <new>
#include <utility>

#include "framework/Vantor.h"
#include "library/CConvertRuleLibManager.h"

using QvBillGs2QdRuleLib::IBaseRulesManager;

namespace inspect {

// The tool ends when its command does, and the operating system takes the
// process's memory back at once; releasing every item, key and entry of a
// large folder one by one would add a third to the command's time. So each
// manager is left, still reachable, in a list that is never freed. Each
// folder makes its own link of that list when it is made, so that leaving
// it allocates nothing and cannot fail, however many folders live at once.
struct LeftFolder {
    std::unique_ptr<QvBillGs2QdRuleLib::IGs2QdRuleLibManager> manager;
    LeftFolder* next = nullptr;
};

namespace {

// The factory makes a CConvertRuleLibManager; its list is what the tool shows.
const CConvertRuleLibManager& Listing(const QvBillGs2QdRuleLib::IGs2QdRuleLibManager& manager) {
    return dynamic_cast<const CConvertRuleLibManager&>(manager);
}

LeftFolder* g_leftFolders = nullptr;

}  // namespace

LoadedFolder::LoadedFolder()
    : m_left(std::make_unique<LeftFolder>()),
      m_manager(QvBillGs2QdRuleLib::API_NewGsRuleManager()) {
    if (!m_manager)
        throw std::bad_alloc();
}

LoadedFolder::~LoadedFolder() {
    m_left->manager = std::move(m_manager);
    m_left->next = g_leftFolders;
    g_leftFolders = m_left.release();
}

bool LoadedFolder::Load(const CString& folder) {
    return m_manager->LoadRuleLibs(folder);
}

void ReleaseLeftFolders() noexcept {
    while (LeftFolder* left = g_leftFolders) {
        g_leftFolders = left->next;
        delete left;
    }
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
