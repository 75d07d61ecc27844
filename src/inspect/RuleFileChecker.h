// SPDX-License-Identifier: MIT
// RuleFileChecker: watches the library's own load (LoadObserver) and
// writes down, per entry of a folder or per file given, what the load does
// with it and why: left out by the listing (with the entry's kind), skipped
// (extension, name), unreadable (cannot be read; not XML, with the parser's
// reason and position), unknown category (with the nearest project
// category), or loaded (category, layout, entry counts, and the warnings of
// RuleItemChecker); for a file it reads, what RuleVocabularyChecker finds of
// the root and, once the layout is settled, of the items. Its readings of
// its own are the strict XML check of the bytes the loader parsed and that
// walk of the elements the loader walks. Each file's diagnostics end in the
// order of their places in the file.
#ifndef QVZJQD2YS_INSPECT_RULE_FILE_CHECKER_H
#define QVZJQD2YS_INSPECT_RULE_FILE_CHECKER_H

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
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

    // The most a document given as bytes may hold: what the loader reads of
    // a file.
    static std::size_t MaxDocumentBytes() noexcept;
    // The report on a document read from elsewhere (standard input): named
    // name, the loader's view of that name decides as for a file; without a
    // name (null), it is checked as a file the loader takes, and the report
    // names it "-". tooLarge: it held more than MaxDocumentBytes(), and is
    // then refused as a file that large is.
    static FileReport CheckDocument(const CString* name, const unsigned char* data,
                                    std::size_t size, bool tooLarge);

    // What CheckPath found at a path.
    enum class PathFound {
        Checked,       // a folder, a file or another kind of entry: reported
        NotListed,     // a folder that cannot be listed: nothing reported
        NothingThere,  // nothing by that name: nothing reported
    };

    // Checks path as the library loads it: a folder entry by entry, a file
    // as its folder's load would take it, any other kind of entry as the
    // folder listing leaves it out. Its reports follow those of earlier
    // paths.
    PathFound CheckPath(const CString& path);

    // Every report so far, in the order the loads met the entries.
    std::vector<FileReport>& Reports() noexcept { return m_reports; }

    void EntryLeftOut(const CString& path, vantor::os::EntryKind kind) override;
    void FileSkipped(const CString& path, Skip reason) override;
    void FileTaken(const CString& path,
                   const QvBillGs2QdRuleLib::IBaseRulesManager* manager) override;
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
    // A report for path, given as a file that the loader cannot read as one:
    // kind is what it is.
    void NotAFile(const CString& path, vantor::os::EntryKind kind);

    // Completes the reports of the files library took since the last call
    // with what it holds now: the entry counts, whether a host selects each
    // file's manager, where keys stand in lookup order. Each report is read
    // with the manager its load was told of (FileTaken), so library must be
    // the one that loaded them, called before it loads again or goes.
    void Complete(CConvertRuleLibManager& library);

    FileReport& Begin(const CString& path, FileStatus status);
    FileReport& Current() { return m_reports.back(); }
    static void CompleteLoaded(FileReport& report, const CCatalogRulesManager& catalog);
    // The UTF-16 and byte columns of the diagnostics added with a column in
    // characters alone.
    static void FillColumns(FileReport& report,
                            const vantor::access::DocumentDiagnostics& document);

    std::vector<FileReport> m_reports;
    // The reports of the files taken since the last Complete, each with the
    // manager the load made for it.
    std::vector<std::pair<std::size_t, const QvBillGs2QdRuleLib::IBaseRulesManager*>> m_taken;
    // While a taken file loads: its document and the checker of its items.
    const vantor::access::CXmdxDocumentReader* m_document = nullptr;
    // For a document the loader cannot read because an end tag closes no
    // open element: the strict parser's words for it, which name both tags.
    std::string m_tagMismatch;
    std::unique_ptr<RuleItemChecker> m_items;
    CString m_xm;  // the root's "xm", once the category is settled
};

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_RULE_FILE_CHECKER_H
