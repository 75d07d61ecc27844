#include "Console.h"

#include <cstdio>

#include "platform/classlib/Utf8.h"

namespace rulelib {

void WriteOut(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void WriteError(std::string_view message) {
    std::string line = "rulelib: ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

std::vector<CString> SplitInputLines(std::string_view bytes) {
    std::vector<CString> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(classlib::FromUtf8(line));
        start = next;
    }
    return lines;
}

std::vector<CString> ReadInputLines() {
    std::string bytes;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        bytes.append(buffer, got);
    return SplitInputLines(bytes);
}

CString ArgText(const std::string& arg) {
    return classlib::FromUtf8(arg);
}

std::string Utf8(const CString& text) {
    return classlib::ToUtf8(text);
}

}  // namespace rulelib
