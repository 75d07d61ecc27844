// SPDX-License-Identifier: MIT
#include "Annotations.h"

#include "Console.h"

using inspect::Diagnostic;
using inspect::FileReport;
using inspect::Severity;

namespace rulelib {

namespace {

std::string Escaped(std::string_view text, bool property) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '%':
                out += "%25";
                break;
            case '\r':
                out += "%0D";
                break;
            case '\n':
                out += "%0A";
                break;
            case ':':
                out += property ? "%3A" : ":";
                break;
            case ',':
                out += property ? "%2C" : ",";
                break;
            default:
                out += c;
        }
    }
    return out;
}

const char* CommandOf(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Info:
            break;
    }
    return "notice";
}

}  // namespace

std::string AnnotationMessage(std::string_view text) {
    return Escaped(text, false);
}

std::string AnnotationProperty(std::string_view text) {
    return Escaped(text, true);
}

// The file name passes as the tool got it, bytes that are not UTF-8
// included: a runner matches it against the files it checked out.
std::string RenderAnnotations(const std::vector<FileReport>& reports, inspect::ColumnUnit unit) {
    std::string out;
    for (const FileReport& report : reports) {
        const std::string file = AnnotationProperty(Utf8(report.path));
        for (const Diagnostic& d : report.diagnostics) {
            out += "::" + std::string(CommandOf(d.severity)) + " file=" + file;
            if (d.line > 0) {
                out += ",line=" + std::to_string(d.line);
                if (d.ColumnIn(unit) > 0)
                    out += ",col=" + std::to_string(d.ColumnIn(unit));
            }
            out +=
                ",title=" + AnnotationProperty(d.code) + "::" + AnnotationMessage(d.message) + "\n";
        }
    }
    return out;
}

}  // namespace rulelib
