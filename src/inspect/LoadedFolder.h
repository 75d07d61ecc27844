// SPDX-License-Identifier: MIT
// LoadedFolder: a folder of rule files loaded exactly as a host loads it,
// through the exported factory and LoadRuleLibs, with the managers in list
// order for the tool to show.
#ifndef QVZJQD2YS_INSPECT_LOADED_FOLDER_H
#define QVZJQD2YS_INSPECT_LOADED_FOLDER_H

#include <memory>

#include "QvZjQd2YsRuleLib/IGs2QdRuleLibManager.h"
#include "rules/CCatalogRulesManager.h"

namespace inspect {

struct LeftFolder;

class LoadedFolder {
  public:
    // Creates the rule-library manager; raises std::bad_alloc when the
    // factory yields none.
    LoadedFolder();
    // Leaves the rule-library manager, with everything it loaded, to the end
    // of the process: the tool's process ends with its command. Allocates
    // nothing.
    ~LoadedFolder();
    LoadedFolder(const LoadedFolder&) = delete;
    LoadedFolder& operator=(const LoadedFolder&) = delete;

    // LoadRuleLibs(folder): false when the folder does not exist or cannot
    // be listed.
    bool Load(const CString& folder);

    QvBillGs2QdRuleLib::IGs2QdRuleLibManager& Manager() noexcept { return *m_manager; }
    int ManagerCount() const noexcept;
    // Borrowed from the rule-library manager, valid while this object lives.
    QvBillGs2QdRuleLib::IBaseRulesManager* ManagerAt(int index) const noexcept;

  private:
    // Where the destructor leaves the manager, made beforehand.
    std::unique_ptr<LeftFolder> m_left;
    std::unique_ptr<QvBillGs2QdRuleLib::IGs2QdRuleLibManager> m_manager;
};

// Deletes the rule-library managers that every LoadedFolder destroyed so far
// left to the end of the process. The tool never calls it; a program that
// runs the tool's commands in its own process and goes on (its tests) does,
// to release all that a command allocated.
void ReleaseLeftFolders() noexcept;

// The last component of path: the file's name with its extension.
CString FileNameOf(const CString& path);

// The catalog rules manager behind manager; null for any other kind.
const CCatalogRulesManager* AsCatalog(const QvBillGs2QdRuleLib::IBaseRulesManager* manager);

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_LOADED_FOLDER_H
