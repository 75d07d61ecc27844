// SPDX-License-Identifier: MIT
// DiffSide: one side of rulelib diff, the rules managers a host would select
// from it. A folder is loaded as a host loads it (LoadRuleLibs); a file is
// opened as dump opens it, by a catalog rules manager whatever its name, and
// stands for a folder holding that file alone.
#ifndef QVZJQD2YS_INSPECT_DIFF_SIDE_H
#define QVZJQD2YS_INSPECT_DIFF_SIDE_H

#include <memory>
#include <optional>
#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "inspect/LoadedFolder.h"
#include "rules/CCatalogRulesManager.h"

namespace inspect {

class DiffSide {
  public:
    DiffSide() = default;
    DiffSide(const DiffSide&) = delete;
    DiffSide& operator=(const DiffSide&) = delete;

    // An existing file is opened as a file, anything else loaded as a
    // folder. False when it is neither a file nor a folder that can be
    // listed.
    bool Load(const CString& path);
    bool IsFolder() const noexcept { return m_folder.has_value(); }

    // The manager types other than 0 of the side's managers, ascending.
    std::vector<int> Types();
    // The manager a host gets for type: GetRulesManager(type) of the
    // folder, or the file's manager when it has that type; null when there
    // is none. Borrowed, valid while the side lives.
    const CCatalogRulesManager* Selected(int type);
    // The paths of the managers of type 0 (unknown category, or a file that
    // cannot be read), in list order.
    std::vector<CString> UnknownCategory();

  private:
    // Every manager of the side, in list order.
    std::vector<QvBillGs2QdRuleLib::IBaseRulesManager*> Managers();

    std::optional<LoadedFolder> m_folder;
    std::unique_ptr<CCatalogRulesManager> m_file;
};

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_DIFF_SIDE_H
