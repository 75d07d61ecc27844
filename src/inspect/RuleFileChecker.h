// RuleFileChecker: watches the library's own load (LoadObserver) and
// writes down, per entry of a folder or per file given, what the load does
// with it and why: left out by the listing (with the entry's kind), skipped
// (extension, name), unreadable (cannot be read; not XML, with the parser's
// reason and position), unknown category (with the nearest known one), or
// loaded (category, layout, entry counts, and the warnings of
// RuleItemChecker). The only reading of its own is the strict XML check of
// the bytes the loader parsed.
#ifndef QVZJQD2YS_INSPECT_RULE_FILE_CHECKER_H
#define QVZJQD2YS_INSPECT_RULE_FILE_CHECKER_H

#include <cstddef>
#include <memory>
#include <vector>

#include "inspect/CheckReport.h"
#include "inspect/RuleItemChecker.h"
#include "library/CConvertRuleLibManager.h"
#include "load/LoadObserver.h"
#include "rules/CCatalogRulesManager.h"

namespace inspect {

class RuleFileChecker final : public LoadObserver {
  public:
    // The report on a file named path that holds the size bytes at data,
    // loaded as the library loads such a file: the file itself is not
    // opened.
    static FileReport CheckBytes(const CString& path, const unsigned char* data, std::size_t size);

    // Every report so far, in the order the loads met the entries.
    std::vector<FileReport>& Reports() noexcept { return m_reports; }

    // A report for path, given as a file that the loader cannot read as one:
    // kind is what it is.
    void NotAFile(const CString& path, vantor::os::EntryKind kind);

    // Completes the reports from the first-th on, which library's last
    // loads made, with what it holds now: the entry counts, whether a host
    // selects each file's manager, where keys stand in lookup order.
    void Complete(CConvertRuleLibManager& library, std::size_t first);

    void EntryLeftOut(const CString& path, vantor::os::EntryKind kind) override;
    void FileSkipped(const CString& path, Skip reason) override;
    void FileTaken(const CString& path) override;
    void FileFailed(const CString& path, Failure why) override;
    void DocumentRead(const vantor::access::CXmdxDocumentReader& document,
                      const unsigned char* bytes, std::size_t size) override;
    void CategorySettled(vantor::access::IXmdxElementReader* root, const CString& xm,
                         const CString& lx, int managerType) override;
    void LayoutSettled(vantor::access::IXmdxElementReader* root, bool ruleTwo) override;
    void BillCodeCounted(vantor::access::IXmdxElementReader* item,
                         vantor::access::IXmdxElementReader* counted, int codeElements) override;
    void ItemFiled(const CString& key, const KeyPart* parts, int partCount,
                   vantor::access::IXmdxElementReader* item,
                   vantor::access::IXmdxElementReader* replaced) override;
    void ItemFiledNowhere(vantor::access::IXmdxElementReader* item,
                          const CString& codeList) override;
    void FileLoaded(const CString& path) override;

  private:
    FileReport& Begin(const CString& path, FileStatus status);
    FileReport& Current() { return m_reports.back(); }
    static void CompleteLoaded(FileReport& report, const CCatalogRulesManager& catalog);

    std::vector<FileReport> m_reports;
    // While a taken file loads: its document and the checker of its items.
    const vantor::access::CXmdxDocumentReader* m_document = nullptr;
    std::unique_ptr<RuleItemChecker> m_items;
    CString m_xm;  // the root's "xm", once the category is settled
};

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_RULE_FILE_CHECKER_H
