// SPDX-License-Identifier: MIT
// OpenedRuleFile: one rule file opened by a catalog rules manager whatever
// its name, as dump shows it: its category and both indexes in lookup
// order, empty when the file cannot be read.
#ifndef QVZJQD2YS_INSPECT_OPENED_RULE_FILE_H
#define QVZJQD2YS_INSPECT_OPENED_RULE_FILE_H

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "rules/CCatalogRulesManager.h"

namespace inspect {

class OpenedRuleFile {
  public:
    explicit OpenedRuleFile(const CString& path) : m_opened(m_manager.OpenRuleFile(path)) {}
    OpenedRuleFile(const OpenedRuleFile&) = delete;
    OpenedRuleFile& operator=(const OpenedRuleFile&) = delete;

    // Whether the file could be read as a document.
    bool Opened() const noexcept { return m_opened; }
    CCatalogRulesManager& Manager() noexcept { return m_manager; }

  private:
    CCatalogRulesManager m_manager;
    bool m_opened;
};

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_OPENED_RULE_FILE_H
