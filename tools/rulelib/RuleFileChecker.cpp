#include "RuleFileChecker.h"

#include <string>

#include "Categories.h"
#include "GsEnums.h"
#include "RuleItemChecker.h"
#include "platform/vantor/CFileToolkit.h"
#include "platform/vantor/DataConvert.h"
#include "platform/vantor/StrictXmlChecker.h"
#include "rules/CCatalogRulesManager.h"

using vantor::access::CFileDataReadStream;
using vantor::access::CXmdxDocumentReader;
using vantor::access::CXmdxElmReader;
using vantor::access::IRandomReadStream;
using vantor::access::IXmdxElementReader;
using vantor::access::StrictXmlChecker;
using vantor::access::XmlViolation;
using vantor::commkit::CFileToolkit;

namespace rulelib {

namespace {

constexpr const wchar_t* kRuleFileExtension = L".qvgzk5";
constexpr const wchar_t* kRuleTwoMarker = L"规则二";
// Ends the messages of files that were taken but gave no rules; each puts a colon before it.
constexpr const char* kListedEmpty = "the library lists it with manager type 0 and no rules";

// Decoding turns each byte that is not UTF-8 into U+DC80..U+DCFF: a file
// saved in a legacy code page (GBK, for instance) shows through them.
bool HoldsUndecodedBytes(const CString& text) {
    // A byte b shows as 0xDC00 + b, so 0xB9 becomes 0xDCB9. The range starts at 0x80 because a
    // lower byte is valid UTF-8 by itself.
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] >= 0xDC80 && text[i] <= 0xDCFF)
            return true;
    }
    return false;
}

// Bytes read already, lent to a document reader, which parses a copy.
class BorrowedBytes : public IRandomReadStream {
  public:
    // Keeps the pointer without copying, so the caller's bytes must stay in place as long as this
    // stream is used.
    BorrowedBytes(const unsigned char* data, std::size_t size) noexcept
        : m_data(data), m_size(size) {}
    const void* Data() const noexcept override { return m_data; }
    std::size_t Size() const noexcept override { return m_size; }

  private:
    const unsigned char* m_data;
    std::size_t m_size;
};

std::string Plural(unsigned count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

FileReport RuleFileChecker::Check(const CString& path) {
    FileReport report;
    report.path = path;
    if (!CheckName(report))
        return report;
    CFileDataReadStream stream(nullptr);
    if (stream.OpenFile(path) == 0) {
        report.status = FileStatus::Unreadable;
        report.Add(Severity::Error, 0, std::string("the file cannot be read: ") + kListedEmpty);
        return report;
    }
    CheckDocument(static_cast<const unsigned char*>(stream.Data()), stream.Size(), report);
    return report;
}

FileReport RuleFileChecker::CheckBytes(const CString& path, const unsigned char* data,
                                       std::size_t size) {
    FileReport report;
    report.path = path;
    if (CheckName(report))
        CheckDocument(data, size, report);
    return report;
}

void RuleFileChecker::CheckDocument(const unsigned char* data, std::size_t size,
                                    FileReport& report) {
    BorrowedBytes bytes(data, size);
    // Reports name lines, so the file's bytes stay as read beside the document.
    CXmdxDocumentReader document(&bytes, CXmdxDocumentReader::Keep::SourceLines);
    if (!CheckReadable(document, report))
        return;
    CheckWellFormed(document, data, size, report);
    CheckContent(document, bytes, document.readElement(document.rootNode()), report);
}

bool RuleFileChecker::CheckName(FileReport& report) {
    const CString extension = CFileToolkit::GetFileExtendName(report.path);
    report.status = FileStatus::Skipped;
    if (!vantor::commkit::DataConvert::StringEqual(extension, kRuleFileExtension)) {
        report.Add(Severity::Info, 0,
                   (extension.IsEmpty() ? std::string("skipped: the name has no extension")
                                        : "skipped: the extension is " + Quoted(extension)) +
                       "; rule files end in \".qvgzk5\"");
        return false;
    }
    const wchar_t* projectDivision =
        QvBillGs2QdRuleLib::GsRuleTypeEnumToText(QvBillGs2QdRuleLib::GsRuleType_ProjectDivision);
    if (CFileToolkit::GetFileBaseName(report.path).Find(projectDivision) < 0) {
        report.Add(Severity::Info, 0,
                   "skipped: the name lacks " + Quoted(projectDivision) +
                       ", which every rule file the library loads has in its name");
        return false;
    }
    report.status = FileStatus::Loaded;
    return true;
}

bool RuleFileChecker::CheckReadable(const CXmdxDocumentReader& document, FileReport& report) {
    if (document.IsReadable())
        return true;
    report.status = FileStatus::Unreadable;
    const std::ptrdiff_t offset = document.ParseErrorOffset();
    const int line = offset >= 0 ? document.LineOfOffset(offset) : 0;
    // A document that parses but holds no element has status 0 (no error).
    const std::string reason =
        document.ParseStatus() == 0 ? "no root element" : document.ParseDescription();
    report.Add(Severity::Error, line, "not readable as XML (" + reason + "): " + kListedEmpty);
    return false;
}

void RuleFileChecker::CheckWellFormed(const CXmdxDocumentReader& document,
                                      const unsigned char* data, std::size_t size,
                                      FileReport& report) {
    const XmlViolation violation =
        StrictXmlChecker::FirstViolation(data, size, document.EncodingName());
    if (!violation)
        return;
    report.Add(Severity::Error, violation.line,
               "XML error: " + violation.description +
                   "; the library reads the file all the same, but what it loads may be cut, "
                   "altered or incomplete");
}

void RuleFileChecker::CheckContent(const CXmdxDocumentReader& document, IRandomReadStream& bytes,
                                   IXmdxElementReader* root, FileReport& report) {
    const CString none;
    CXmdxElmReader reader(root);
    const CString xm = reader.GetTextAttr("xm", none);
    const CString lx = reader.GetTextAttr("lx", none);
    const int rootLine = document.LineOf(root);
    report.managerType =
        QvBillGs2QdRuleLib::TextToGsRuleMangerEnum(xm + lx, QvBillGs2QdRuleLib::GsRuleManger_None);
    if (report.managerType == 0) {
        report.status = FileStatus::UnknownCategory;
        const CategoryHint hint = NearestCategory(xm + lx);
        report.Add(
            Severity::Error, rootLine,
            "\"xm\" " + Quoted(xm) + " followed by \"lx\" " + Quoted(lx) + " is " +
                Quoted(xm + lx) + ", which names no category: " + kListedEmpty +
                (hint.text.IsEmpty() ? ""
                                     : "; the nearest known category is " + Quoted(hint.text) +
                                           " (type " + std::to_string(hint.value) + ")") +
                (HoldsUndecodedBytes(xm + lx)
                     ? "; the names hold bytes that are not UTF-8: save the file as UTF-8 "
                       "or UTF-16"
                     : ""));
        return;
    }
    // The same bytes through the loader's own reading, for what it files.
    CXmdxDocumentReader loaderDocument(&bytes);
    CCatalogRulesManager loaded;
    loaded.LoadXmdx(loaderDocument.readElement(loaderDocument.rootNode()));
    ReportLoaded(loaded, xm, lx, rootLine, report);
    RuleItemChecker items(document, loaded, report);
    if (lx.Find(kRuleTwoMarker) >= 0) {
        items.CheckRuleTwoItems(reader);
    } else {
        items.CheckRuleOneItems(reader);
    }
}

void RuleFileChecker::ReportLoaded(const CCatalogRulesManager& loaded, const CString& xm,
                                   const CString& lx, int rootLine, FileReport& report) {
    const bool ruleTwo = lx.Find(kRuleTwoMarker) >= 0;
    const std::string category = "category " + Quoted(CategoryText(report.managerType)) +
                                 " (type " + std::to_string(report.managerType) + ")";
    const std::string layout = ruleTwo ? "rule-two layout (\"lx\" holds \"规则二\")"
                                       : "rule-one layout (\"lx\" lacks \"规则二\")";
    const std::string entries =
        ruleTwo
            ? Plural(loaded.RuleTwoEntries().EntryCount(), "rule-two entry", "rule-two entries")
            : Plural(loaded.RuleOneEntries().EntryCount(), "rule-one entry", "rule-one entries");
    report.Add(Severity::Info, rootLine, category + ", " + layout + ": " + entries);
    if (!ruleTwo && xm.Find(kRuleTwoMarker) >= 0) {
        report.Add(
            Severity::Warning, rootLine,
            "\"xm\" holds \"规则二\", but only \"lx\" decides the layout: the items are read "
            "as rule one");
    }
}

}  // namespace rulelib
