// SPDX-License-Identifier: MIT
// Any bytes in, as the one rule file of a folder, through rulelib check's
// report: the strict XML reading, the loader's view, every diagnostic with
// its line, and each message as the text output shows it. Beyond a crash,
// leak or sanitizer report, a fault is
// - a line past the end of the document or a control character left in the
//   shown text;
// - a verdict on well-formedness that differs from that of a second,
//   independent strict parser run here (CheckReference.h: which inputs are
//   left out of that comparison, and why): every document it rejects gets
//   an XML error, and none it accepts does;
// - a manager type or entry count other than those a small reader here
//   derives from the parser's document by the file format's rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "CheckReference.h"
#include "Console.h"
#include "inspect/RuleFileChecker.h"
#include "platform/classlib/Utf8.h"

namespace {

// Every line end of the file, in any encoding, holds a byte 0x0A or 0x0D.
int LinesAtMost(const std::uint8_t* data, std::size_t size) {
    int lines = 1;
    for (std::size_t i = 0; i < size; ++i)
        lines += data[i] == '\n' || data[i] == '\r' ? 1 : 0;
    return lines;
}

bool IsControl(std::uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

void CheckShown(std::string_view message) {
    const std::string shown = rulelib::Printable(message);
    for (std::size_t i = 0; i < shown.size();) {
        std::uint32_t cp = 0;
        const std::size_t length = classlib::Utf8SequenceAt(shown, i, cp);
        if (length == 0)
            cp = static_cast<unsigned char>(shown[i]);
        if (IsControl(cp))
            std::abort();
        i += length == 0 ? 1 : length;
    }
}

bool HasXmlError(const inspect::FileReport& report) {
    for (const inspect::Diagnostic& d : report.diagnostics) {
        if (std::string_view(d.code) == "xml-error")
            return true;
    }
    return false;
}

void CheckVerdict(const inspect::FileReport& report, const std::uint8_t* data, std::size_t size) {
    const fuzzcheck::ReferenceEntries reference = fuzzcheck::ReadEntries(data, size);
    if (!reference.readable) {
        // Not loaded: no strict verdict is given, and no entry made.
        if (report.status != inspect::FileStatus::Unreadable || HasXmlError(report))
            std::abort();
        return;
    }
    if (report.managerType != reference.managerType)
        std::abort();
    if (reference.managerType != 0 &&
        (report.entries != reference.entries ||
         report.layout !=
             (reference.ruleTwo ? inspect::Layout::RuleTwo : inspect::Layout::RuleOne)))
        std::abort();
    const fuzzcheck::Verdict verdict = fuzzcheck::ReferenceVerdict(data, size, reference.encoding);
    if (verdict != fuzzcheck::Verdict::Excluded &&
        HasXmlError(report) != (verdict == fuzzcheck::Verdict::NotWellFormed))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const inspect::FileReport report =
        inspect::RuleFileChecker::CheckBytes(L"变电站工程建筑项目划分.qvgzk5", data, size);
    const int lines = LinesAtMost(data, size);
    for (const inspect::Diagnostic& d : report.diagnostics) {
        if (d.line < 0 || d.line > lines)
            std::abort();
        CheckShown(d.message);
    }
    CheckVerdict(report, data, size);
    return 0;
}
