// Any bytes in, as the one rule file of a folder, through rulelib check's
// report: the strict XML reading, the loader's view, every diagnostic with
// its line, and each message as the text output shows it. Beyond a crash,
// leak or sanitizer report, a fault is a line past the end of the document
// or a control character left in the shown text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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
    return 0;
}
