#include "inspect/RuleFileChecker.h"

#include <map>
#include <string>

#include "GsEnums.h"
#include "framework/Diagnostics.h"
#include "inspect/Categories.h"
#include "inspect/LoadedFolder.h"
#include "rules/CCatalogRulesManager.h"

using vantor::access::CXmdxDocumentReader;
using vantor::access::DocumentDiagnostics;
using vantor::access::IXmdxElementReader;
using vantor::access::SourcePosition;
using vantor::access::StrictXmlChecker;
using vantor::access::XmlViolation;
using vantor::os::EntryKind;

namespace inspect {

namespace {

constexpr const char* kListedEmpty = "the library lists it with manager type 0 and no rules";

// Decoding turns each byte that is not UTF-8 into U+DC80..U+DCFF: a file
// saved in a legacy code page (GBK, for instance) shows through them.
bool HoldsUndecodedBytes(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] >= 0xDC80 && text[i] <= 0xDCFF)
            return true;
    }
    return false;
}

std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

const char* KindText(EntryKind kind) {
    switch (kind) {
        case EntryKind::Directory:
            return "a directory";
        case EntryKind::Fifo:
            return "a FIFO";
        case EntryKind::Socket:
            return "a socket";
        case EntryKind::Device:
            return "a device";
        case EntryKind::DanglingLink:
            return "a link that leads nowhere";
        case EntryKind::LinkLoop:
            return "a link that leads round in a loop";
        case EntryKind::Other:
            break;
    }
    return "no regular file";
}

// Whether the loader would take a regular file named as path.
bool NamedAsTaken(const CString& path) {
    return IsRuleFileName(path) && NamesProjectDivisionRules(path);
}

std::string CategoryOf(int managerType) {
    return "category " + Quoted(CategoryText(managerType)) + " (type " +
           std::to_string(managerType) + ")";
}

const CBaseRulesManager* AsBase(const QvBillGs2QdRuleLib::IBaseRulesManager* manager) {
    return dynamic_cast<const CBaseRulesManager*>(manager);
}

// Bytes read already, lent to the loader, which parses a copy.
class BorrowedBytes : public vantor::access::IRandomReadStream {
  public:
    BorrowedBytes(const unsigned char* data, std::size_t size) noexcept
        : m_data(data), m_size(size) {}
    const void* Data() const noexcept override { return m_data; }
    std::size_t Size() const noexcept override { return m_size; }

  private:
    const unsigned char* m_data;
    std::size_t m_size;
};

}  // namespace

FileReport RuleFileChecker::CheckBytes(const CString& path, const unsigned char* data,
                                       std::size_t size) {
    RuleFileChecker checker;
    CConvertRuleLibManager library;
    library.SetLoadObserver(&checker);
    BorrowedBytes bytes(data, size);
    library.LoadRuleFile(path, &bytes);
    checker.Complete(library, 0);
    return checker.Reports().empty() ? FileReport() : std::move(checker.Reports().front());
}

FileReport& RuleFileChecker::Begin(const CString& path, FileStatus status) {
    FileReport report;
    report.path = path;
    report.status = status;
    m_reports.push_back(std::move(report));
    return m_reports.back();
}

void RuleFileChecker::NotAFile(const CString& path, EntryKind kind) {
    EntryLeftOut(path, kind);
}

void RuleFileChecker::EntryLeftOut(const CString& path, EntryKind kind) {
    FileReport& report = Begin(path, FileStatus::Skipped);
    if (NamedAsTaken(path)) {
        report.Add(Severity::Warning, "rule-file-not-a-file", 0, 0,
                   std::string("named as a rule file, but it is ") + KindText(kind) +
                       ": the library loads regular files only and never sees it");
    } else {
        report.Add(Severity::Info, "not-a-file", 0, 0,
                   std::string("left out: it is ") + KindText(kind) +
                       "; the library loads regular files only");
    }
}

void RuleFileChecker::FileSkipped(const CString& path, Skip reason) {
    FileReport& report = Begin(path, FileStatus::Skipped);
    if (reason == Skip::Extension) {
        const CString extension = vantor::commkit::CFileToolkit::GetFileExtendName(path);
        report.Add(Severity::Info, "skipped-extension", 0, 0,
                   (extension.IsEmpty() ? std::string("skipped: the name has no extension")
                                        : "skipped: the extension is " + Quoted(extension)) +
                       "; rule files end in " + Quoted(CString(RuleFileExtension())));
        return;
    }
    const wchar_t* projectDivision =
        QvBillGs2QdRuleLib::GsRuleTypeEnumToText(QvBillGs2QdRuleLib::GsRuleType_ProjectDivision);
    report.Add(Severity::Info, "skipped-name", 0, 0,
               "skipped: the name lacks " + Quoted(CString(projectDivision)) +
                   ", which every rule file the library loads has in its name");
}

void RuleFileChecker::FileTaken(const CString& path) {
    Begin(path, FileStatus::Loaded).taken = true;
}

void RuleFileChecker::FileFailed(const CString&, Failure why) {
    FileReport& report = Current();
    report.status = FileStatus::Unreadable;
    if (why == Failure::TooLarge) {
        report.Add(Severity::Error, "too-large", 0, 0,
                   std::string("the file is larger than 1 GiB, the most the library reads: ") +
                       kListedEmpty);
        return;
    }
    if (why == Failure::CannotRead || !m_document) {
        report.Add(Severity::Error, "unreadable", 0, 0,
                   std::string("the file cannot be read: ") + kListedEmpty);
        return;
    }
    const DocumentDiagnostics document(*m_document);
    const std::ptrdiff_t offset = document.ParseErrorOffset();
    const SourcePosition at = offset >= 0 ? document.PositionOfOffset(offset) : SourcePosition{};
    // A document that parses but holds no element has status 0 (no error).
    const std::string reason =
        document.ParseStatus() == 0 ? "no root element" : document.ParseDescription();
    report.Add(Severity::Error, "not-xml", at.line, at.column,
               "not readable as XML (" + reason + "): " + kListedEmpty);
}

void RuleFileChecker::DocumentRead(const CXmdxDocumentReader& document, const unsigned char* bytes,
                                   std::size_t size) {
    m_document = &document;
    if (!document.IsReadable())
        return;
    const XmlViolation violation =
        StrictXmlChecker::FirstViolation(bytes, size, DocumentDiagnostics(document).EncodingName());
    if (!violation)
        return;
    Current().Add(Severity::Error, "xml-error", violation.line, violation.column,
                  "XML error: " + violation.description +
                      "; the library reads the file all the same, but what it loads may be "
                      "cut, altered or incomplete");
}

void RuleFileChecker::CategorySettled(IXmdxElementReader* root, const CString& xm,
                                      const CString& lx, int managerType) {
    FileReport& report = Current();
    if (report.status == FileStatus::Unreadable || !m_document)
        return;
    m_xm = xm;
    report.managerType = managerType;
    if (managerType != 0)
        return;
    report.status = FileStatus::UnknownCategory;
    const SourcePosition at = DocumentDiagnostics(*m_document).PositionOf(root);
    const CategoryHint hint = NearestCategory(xm + lx);
    report.Add(Severity::Error, "unknown-category", at.line, at.column,
               "\"xm\" " + Quoted(xm) + " followed by \"lx\" " + Quoted(lx) + " is " +
                   Quoted(xm + lx) + ", which names no category: " + kListedEmpty +
                   (hint.text.IsEmpty() ? ""
                                        : "; the nearest known category is " + Quoted(hint.text) +
                                              " (type " + std::to_string(hint.value) + ")") +
                   (HoldsUndecodedBytes(xm + lx)
                        ? "; the names hold bytes that are not UTF-8: save the file as UTF-8 "
                          "or UTF-16"
                        : ""));
}

void RuleFileChecker::LayoutSettled(IXmdxElementReader* root, bool ruleTwo) {
    FileReport& report = Current();
    if (!m_document)
        return;
    report.layout = ruleTwo ? Layout::RuleTwo : Layout::RuleOne;
    const SourcePosition at = DocumentDiagnostics(*m_document).PositionOf(root);
    // The entry count is known once the load is over (Complete).
    report.loadedInfo = report.diagnostics.size();
    report.Add(Severity::Info, "loaded", at.line, at.column, "");
    if (!ruleTwo && NamesRuleTwoLayout(m_xm)) {
        report.Add(Severity::Warning, "xm-names-layout", at.line, at.column,
                   "\"xm\" holds " + Quoted(CString(RuleTwoLayoutMarker())) +
                       ", but only \"lx\" decides the layout: the items are read as rule one");
    }
    m_items = std::make_unique<RuleItemChecker>(*m_document, report.layout, report);
}

void RuleFileChecker::BillCodeCounted(IXmdxElementReader* item, IXmdxElementReader* counted,
                                      int codeElements) {
    if (m_items)
        m_items->BillCodeCounted(item, counted, codeElements);
}

void RuleFileChecker::ItemFiled(const CString& key, const KeyPart* parts, int partCount,
                                IXmdxElementReader* item, IXmdxElementReader* replaced) {
    if (m_items)
        m_items->ItemFiled(key, parts, partCount, item, replaced);
}

void RuleFileChecker::ItemFiledNowhere(IXmdxElementReader* item, const CString& codeList) {
    if (m_items)
        m_items->ItemFiledNowhere(item, codeList);
}

void RuleFileChecker::FileLoaded(const CString&) {
    m_items.reset();
    m_document = nullptr;
    m_xm = CString();
}

void RuleFileChecker::Complete(CConvertRuleLibManager& library, std::size_t first) {
    int taken = 0;
    for (std::size_t i = first; i < m_reports.size(); ++i) {
        FileReport& report = m_reports[i];
        if (!report.taken)
            continue;
        if (taken >= library.GetManagerCount())
            break;
        auto* manager = library.GetManagerAt(taken++);
        const CCatalogRulesManager* catalog = AsCatalog(manager);
        if (report.status != FileStatus::Loaded || !catalog)
            continue;
        CompleteLoaded(report, *catalog);
        // A host asks for a manager by its type and gets the one the
        // library selects: any other file of the type is never used.
        const auto* selected = AsBase(library.GetRulesManager(report.managerType));
        if (selected && selected != AsBase(manager)) {
            report.Add(Severity::Warning, "category-not-selected", 0, 0,
                       CategoryOf(report.managerType) + " is also that of " +
                           Quoted(FileNameOf(selected->GetFilePath())) +
                           ", which a host is given for it: a host never selects this file");
        }
    }
}

void RuleFileChecker::CompleteLoaded(FileReport& report, const CCatalogRulesManager& catalog) {
    const bool ruleTwo = report.layout == Layout::RuleTwo;
    report.entries =
        ruleTwo ? catalog.RuleTwoEntries().EntryCount() : catalog.RuleOneEntries().EntryCount();
    const std::string marker = Quoted(CString(RuleTwoLayoutMarker()));
    if (report.loadedInfo < report.diagnostics.size()) {
        report.diagnostics[report.loadedInfo].message =
            CategoryOf(report.managerType) + ", " +
            (ruleTwo ? "rule-two layout (\"lx\" holds " + marker + ")"
                     : "rule-one layout (\"lx\" lacks " + marker + ")") +
            ": " +
            (ruleTwo ? Plural(report.entries, "rule-two entry", "rule-two entries")
                     : Plural(report.entries, "rule-one entry", "rule-one entries"));
    }
    if (report.orderNotes.empty())
        return;
    // One walk of the index for the whole file, however many notes it takes.
    const auto& index = catalog.RuleOneEntries();
    std::map<CString, std::size_t> positions;
    std::size_t position = 0;
    for (auto* entry = index.FirstEntry(); entry; entry = index.NextEntry(entry))
        positions.emplace(entry->Key(), ++position);
    for (const auto& [diagnostic, key] : report.orderNotes) {
        const auto at = positions.find(key);
        if (at == positions.end())
            continue;
        report.diagnostics[diagnostic].message += " (it is entry " + std::to_string(at->second) +
                                                  " of " + std::to_string(index.EntryCount()) +
                                                  " in lookup order)";
    }
}

}  // namespace inspect
