// SPDX-License-Identifier: MIT
// CBaseRulesManager: what every rules manager shares — its manager type, its
// rule type and the path of its file — and the opening of that file. The
// derived class reads the document's root element in LoadXmdx.
//
// Owned by the rule-library manager; one thread at a time.
#ifndef QVZJQD2YS_RULES_CBASE_RULES_MANAGER_H
#define QVZJQD2YS_RULES_CBASE_RULES_MANAGER_H

#include <cstdint>
#include <optional>

#include "QvZjQd2YsRuleLib/IBaseRulesManager.h"

class LoadObserver;
namespace vantor::access {
class CXmdxDocumentReader;
class IRandomReadStream;
}  // namespace vantor::access

class CBaseRulesManager : public QvBillGs2QdRuleLib::IBaseRulesManager {
  public:
    CBaseRulesManager() = default;
    ~CBaseRulesManager() override = default;

    // False, changing nothing, when no file is at path. Otherwise remembers
    // path; false when the file cannot be opened; else hands the document's
    // root element to LoadXmdx and returns true, whatever the file held. The
    // stream and the document live only for this call.
    bool OpenRuleFile(CString path) override;
    // The second half of OpenRuleFile, for content already read: remembers
    // path and loads the document stream holds as the file's. Always true.
    bool LoadRuleStream(const CString& path, vantor::access::IRandomReadStream& stream);
    int GetManagerType() override { return m_managerType; }
    int GetRuleType() override { return m_ruleType; }

    // The path given to the last OpenRuleFile whose file existed.
    const CString& GetFilePath() const noexcept { return m_filePath; }

    // Tells observer (null: nobody, as for every host) what the following
    // loads decide. The observer must outlive those loads.
    void SetLoadObserver(LoadObserver* observer) noexcept { m_observer = observer; }

  protected:
    // Only the derived class's LoadXmdx sets the type.
    void SetManagerType(std::int32_t type) noexcept { m_managerType = type; }
    // The observer of loads; always null in a build without load hooks.
    LoadObserver* Observer() const noexcept;
    // Destroys the document of the file being loaded, for a LoadXmdx that
    // has read all it needs of it: what it builds afterwards then does not
    // add to the document's memory. Every element reader of the document
    // is invalid afterwards. Does nothing when LoadXmdx was not called by
    // OpenRuleFile or LoadRuleStream, or when an observer watches the load
    // (it is told about the document until the load ends).
    void ReleaseDocument() noexcept;

  private:
    // Loads the document stream holds as the file at m_filePath.
    void LoadDocument(vantor::access::IRandomReadStream& stream);

    std::int32_t m_managerType = 0;  // GsRuleManger; 0: no known category loaded
    std::int32_t m_ruleType = 1;     // GsRuleType "项目划分"; never changes
    CString m_filePath;
    LoadObserver* m_observer = nullptr;  // borrowed
    // While LoadDocument runs without an observer, the document it loads.
    std::optional<vantor::access::CXmdxDocumentReader>* m_document = nullptr;
};

#endif  // QVZJQD2YS_RULES_CBASE_RULES_MANAGER_H
