// SPDX-License-Identifier: MIT
#include "inspect/RuleFileChecker.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

#include "QvZjQd2YsRuleLib/GsEnums.h"
#include "framework/ClassLib.h"
#include "framework/Diagnostics.h"
#include "framework/Vantor.h"
#include "inspect/Categories.h"
#include "inspect/DiagnosticFilter.h"
#include "inspect/LoadedFolder.h"
#include "inspect/PathEntry.h"
#include "inspect/ReachabilityReport.h"
#include "inspect/RuleVocabularyChecker.h"
#include "rules/CCatalogRulesManager.h"
#include "rules/RuleFileFormat.h"

using vantor::access::CXmdxDocumentReader;
using vantor::access::DocumentDiagnostics;
using vantor::access::EncodingDeclaration;
using vantor::access::IXmdxElementReader;
using vantor::access::SourcePosition;
using vantor::access::StrictXmlChecker;
using vantor::access::StrictXmlReport;
using vantor::access::XmlFinding;
using vantor::os::EntryKind;

namespace inspect {

namespace {

const std::string kXmName = QuotedName(ruleformat::kXm);
const std::string kLxName = QuotedName(ruleformat::kLx);

constexpr const char* kListedEmpty = "the library lists it with manager type 0 and no rules";

// Decoding escapes each byte that is not UTF-8: a file saved in a legacy
// code page (GBK, for instance) shows through the escaped bytes.
bool HoldsUndecodedBytes(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        if (classlib::IsEscapedByte(text[i]))
            return true;
    }
    return false;
}

// A size in bytes as a message names it: in the largest binary unit that
// divides it ("1 GiB"), else in bytes.
std::string SizeText(std::uint64_t bytes) {
    static const char* const kUnits[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
    std::size_t unit = 0;
    while (unit + 1 < std::size(kUnits) && bytes >= 1024 && bytes % 1024 == 0) {
        bytes /= 1024;
        ++unit;
    }
    return std::to_string(bytes) + " " + kUnits[unit];
}

std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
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
    checker.Complete(library);
    return checker.Reports().empty() ? FileReport() : std::move(checker.Reports().front());
}

std::size_t RuleFileChecker::MaxDocumentBytes() noexcept {
    return static_cast<std::size_t>(vantor::os::kMaxFileBytes);
}

FileReport RuleFileChecker::CheckDocument(const CString* name, const unsigned char* data,
                                          std::size_t size, bool tooLarge) {
    // Any name the loader takes, for a document that has none.
    const CString taken = CString(QvBillGs2QdRuleLib::GsRuleTypeEnumToText(
                              QvBillGs2QdRuleLib::GsRuleType_ProjectDivision)) +
                          RuleFileExtension();
    const CString& path = name ? *name : taken;
    FileReport report;
    if (tooLarge && NamedAsTaken(path)) {
        RuleFileChecker checker;
        checker.FileTaken(path, nullptr);  // refused before any manager is made
        checker.FileFailed(path, Failure::TooLarge);
        checker.FileLoaded(path);
        report = std::move(checker.Reports().front());
    } else {
        report = CheckBytes(path, tooLarge ? nullptr : data, tooLarge ? 0 : size);
    }
    if (!name)
        report.path = L"-";
    return report;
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
        report.Add(Severity::Warning, "rule-file-not-a-file", {},
                   std::string("named as a rule file, but it is ") + EntryKindText(kind) +
                       ": the library loads regular files only and never sees it");
    } else {
        report.Add(Severity::Info, "not-a-file", {},
                   std::string("left out: it is ") + EntryKindText(kind) +
                       "; the library loads regular files only");
    }
}

void RuleFileChecker::FileSkipped(const CString& path, Skip reason) {
    FileReport& report = Begin(path, FileStatus::Skipped);
    if (reason == Skip::Extension) {
        const CString extension = vantor::commkit::CFileToolkit::GetFileExtendName(path);
        report.Add(Severity::Info, "skipped-extension", {},
                   (extension.IsEmpty() ? std::string("skipped: the name has no extension")
                                        : "skipped: the extension is " + Quoted(extension)) +
                       "; rule files end in " + Quoted(CString(RuleFileExtension())));
        return;
    }
    const wchar_t* projectDivision =
        QvBillGs2QdRuleLib::GsRuleTypeEnumToText(QvBillGs2QdRuleLib::GsRuleType_ProjectDivision);
    report.Add(Severity::Info, "skipped-name", {},
               "skipped: the name lacks " + Quoted(CString(projectDivision)) +
                   ", which every rule file the library loads has in its name");
}

void RuleFileChecker::FileTaken(const CString& path,
                                const QvBillGs2QdRuleLib::IBaseRulesManager* manager) {
    Begin(path, FileStatus::Loaded).taken = true;
    m_taken.emplace_back(m_reports.size() - 1, manager);
}

void RuleFileChecker::FileFailed(const CString&, Failure why) {
    FileReport& report = Current();
    report.status = FileStatus::Unreadable;
    if (why == Failure::TooLarge) {
        report.Add(Severity::Error, "too-large", {},
                   "the file is larger than " + SizeText(vantor::os::kMaxFileBytes) +
                       ", the most the library reads: " + kListedEmpty);
        return;
    }
    if (why == Failure::CannotRead || !m_document) {
        report.Add(Severity::Error, "unreadable", {},
                   std::string("the file cannot be read: ") + kListedEmpty);
        return;
    }
    const DocumentDiagnostics document(*m_document);
    const std::ptrdiff_t offset = document.ParseErrorOffset();
    const SourcePosition at = offset >= 0 ? document.PositionOfOffset(offset) : SourcePosition{};
    // A document that parses but holds no element has status 0 (no error).
    const std::string reason = document.ParseStatus() == 0 ? "no root element"
                               : m_tagMismatch.empty()     ? document.ParseDescription()
                                                           : m_tagMismatch;
    report.Add(Severity::Error, "not-xml", at,
               "not readable as XML (" + reason + "): " + kListedEmpty);
}

namespace {

// The strict parser's account of a mismatched end tag ("Opening and ending
// tag mismatch: a line 3 and b"), or empty when it stops first at something
// else.
std::string TagMismatch(const unsigned char* bytes, std::size_t size, const char* encoding) {
    static const char kMismatch[] = "Opening and ending tag mismatch";
    std::string description = StrictXmlChecker::Check(bytes, size, encoding).violation.description;
    return description.compare(0, sizeof kMismatch - 1, kMismatch) == 0 ? description : "";
}

}  // namespace

void RuleFileChecker::DocumentRead(const CXmdxDocumentReader& document, const unsigned char* bytes,
                                   std::size_t size) {
    m_document = &document;
    m_tagMismatch.clear();
    const DocumentDiagnostics diagnostics(document);
    const char* encoding = diagnostics.EncodingName();
    if (!document.IsReadable()) {
        if (diagnostics.EndTagMismatch())
            m_tagMismatch = TagMismatch(bytes, size, encoding);
        return;
    }
    FileReport& report = Current();
    DiagnosticFilter::ReadComments(diagnostics, report);
    if (const XmlFinding declared = EncodingDeclaration::Mismatch(bytes, size, encoding)) {
        report.Add(Severity::Warning, "encoding-declaration", declared.line, declared.column,
                   declared.description);
    }
    StrictXmlReport strict = StrictXmlChecker::Check(bytes, size, encoding);
    for (XmlFinding& ignored : strict.ignoredDeclarations) {
        report.Add(Severity::Warning, "ignored-declaration", ignored.line, ignored.column,
                   std::move(ignored.description));
    }
    if (!strict.violation)
        return;
    report.Add(Severity::Error, "xml-error", strict.violation.line, strict.violation.column,
               "XML error: " + strict.violation.description +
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
    const bool named = RuleVocabularyChecker(*m_document, report).CheckRoot(root);
    if (managerType != 0)
        return;
    report.status = FileStatus::UnknownCategory;
    const SourcePosition at = DocumentDiagnostics(*m_document).PositionOf(root);
    // Without both names the missing one is the mistake, not the category.
    const CategoryHint hint = named ? NearestProjectCategory(xm + lx) : CategoryHint();
    report.Add(Severity::Error, "unknown-category", at,
               kXmName + " " + Quoted(xm) + " followed by " + kLxName + " " + Quoted(lx) + " is " +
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
    report.Add(Severity::Info, "loaded", at, "");
    if (!ruleTwo && NamesRuleTwoLayout(m_xm)) {
        report.Add(Severity::Warning, "xm-names-layout", at,
                   kXmName + " holds " + Quoted(CString(RuleTwoLayoutMarker())) + ", but only " +
                       kLxName + " decides the layout: the items are read as rule one");
    }
    RuleVocabularyChecker(*m_document, report).CheckItems(root, report.layout);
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
    if (m_document && !m_reports.empty())
        FillColumns(Current(), DocumentDiagnostics(*m_document));
    if (!m_reports.empty())
        Current().SortByPosition();
    m_items.reset();
    m_document = nullptr;
    m_xm = CString();
}

// In the order of their places, so that finding them all costs one pass
// over the file.
void RuleFileChecker::FillColumns(FileReport& report, const DocumentDiagnostics& document) {
    std::vector<Diagnostic*> unfilled;
    for (Diagnostic& d : report.diagnostics) {
        if (d.line > 0 && d.column > 0 && d.utf16Column == 0)
            unfilled.push_back(&d);
    }
    std::sort(unfilled.begin(), unfilled.end(), [](const Diagnostic* a, const Diagnostic* b) {
        return std::tie(a->line, a->column) < std::tie(b->line, b->column);
    });
    for (Diagnostic* d : unfilled) {
        const SourcePosition at = document.PositionOfColumn(d->line, d->column);
        d->utf16Column = at.utf16Column;
        d->byteColumn = at.byteColumn;
    }
}

RuleFileChecker::PathFound RuleFileChecker::CheckPath(const CString& path) {
    using vantor::commkit::CFileToolkit;
    CConvertRuleLibManager library;
    library.SetLoadObserver(this);
    if (CFileToolkit::DirectoryExist(path)) {
        if (!library.LoadRuleLibs(path))
            return PathFound::NotListed;
    } else if (CFileToolkit::FileExist(path)) {
        library.LoadRuleFile(path);
    } else {
        const EntryKind kind = CFileToolkit::EntryKindOf(path);
        if (kind == EntryKind::Other)
            return PathFound::NothingThere;
        NotAFile(path, kind);
    }
    Complete(library);
    return PathFound::Checked;
}

void RuleFileChecker::Complete(CConvertRuleLibManager& library) {
    const std::vector<std::pair<std::size_t, const QvBillGs2QdRuleLib::IBaseRulesManager*>> taken =
        std::move(m_taken);
    m_taken.clear();
    for (const auto& [index, manager] : taken) {
        FileReport& report = m_reports[index];
        const CCatalogRulesManager* catalog = AsCatalog(manager);
        if (report.status != FileStatus::Loaded || !catalog)
            continue;
        CompleteLoaded(report, *catalog);
        // A host asks for a manager by its type and gets the one the
        // library selects: any other file of the type is never used.
        const auto* selected = AsBase(library.GetRulesManager(report.managerType));
        if (selected && selected != AsBase(manager)) {
            report.Add(Severity::Warning, "category-not-selected", {},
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
            (ruleTwo ? "rule-two layout (" + kLxName + " holds " + marker + ")"
                     : "rule-one layout (" + kLxName + " lacks " + marker + ")") +
            ": " +
            (ruleTwo ? Plural(report.entries, "rule-two entry", "rule-two entries")
                     : Plural(report.entries, "rule-one entry", "rule-one entries"));
    }
    ReportReachability(report, catalog);
    report.filed.clear();
    report.filed.shrink_to_fit();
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
